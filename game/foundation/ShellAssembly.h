#pragma once

namespace engine {
class RectTransform;
}

namespace bulwark {

struct SceneContext;

/// The currency bar "Canvas/Topbar" (`Topbar`): the gold and diamond pills with their "+"
/// buttons; it takes the gold pulse. Called by the foundation's first step, where the bar is
/// the first thing on the canvas (under everything else).
void AssembleTopbar(SceneContext& context);

/// The top row "Canvas/MainTop" (`MainTop`) and the side menu "Canvas/Menu" (`Menu`), placed
/// before the shop page, and the player-info page "Canvas/Menu3D" (`Menu3D`) with its model
/// camera, over the other pages. Leaves `mainTop` and `menu` for the pops' units.
void AssembleMainShell(SceneContext& context);

}  // namespace bulwark
