#pragma once

namespace bulwark {

struct SceneContext;

// The daily reward pops of the main scene: the seven-day check-in and the prize wheel, with
// their buttons on the main screen (game/scenes/Scenes.cpp lists the steps).

/// The check-in pop "Canvas/CheckIn" (switched off), its main button "Canvas/checkInBtn" with
/// its red dot, and the red-dot component "CheckInTip".
void AssembleCheckIn(SceneContext& context);

/// The wheel "Canvas/TurnTable" (switched off) with its upgrade and reward panels, and its
/// main button "Canvas/turntableBtn".
void AssembleTurnTable(SceneContext& context);

}  // namespace bulwark
