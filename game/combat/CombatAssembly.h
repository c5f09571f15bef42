#pragma once

namespace bulwark {

struct SceneContext;

// The combat's assembly unit: its objects of the main scene (game/scenes/Scenes.cpp lists
// the steps). The field's geometry and pace are `FieldLayout`'s.

/// "SunFlower", whose coin is the gold reward unit.
void AssembleSunFlower(SceneContext& context);

/// The field: the game's sounds in the library, "ZombieParent", the wave generator
/// "BrickGenerate" with its spawn anchors, the barrier "LanGan", the lightning sweep
/// "LaserCleaner" and the manual aim "Targeting".
void AssembleField(SceneContext& context);

}  // namespace bulwark
