#pragma once

namespace bulwark {

struct SceneContext;

// The tutorial's assembly unit: its objects of the main scene (game/scenes/Scenes.cpp lists
// the steps).

/// The guide layer "Canvas/GuideController" (mask, text box, merge mask, fingers, all
/// switched off) and "Canvas/GuideManager".
void AssembleTutorial(SceneContext& context);

}  // namespace bulwark
