#pragma once

namespace bulwark {

struct SceneContext;

/// The cheat panel's three hidden tap points, under everything else on the canvas, so no
/// control of the game is ever covered by them. Developer builds only; nothing otherwise.
void AssembleCheatOpener(SceneContext& context);

/// The cheat panel, the test panel and their wipe confirmations, over everything else, and
/// the notice after a wipe. Developer builds only; nothing otherwise.
void AssembleDeveloperPanels(SceneContext& context);

}  // namespace bulwark
