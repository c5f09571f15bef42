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

/// The player's skills on the main screen: the pepper bomb's templates (bomb, marker, blast),
/// "Environment/Pepper" (the pepper on its crate, with its upgrade effects), "PepperGround"
/// (the layer the bomb is dragged over), "Canvas/TargetingSelf" (the manual aim area) with
/// its band points "AimDown" and "AimUp", "Canvas/Pepper" (the bomb button),
/// "Canvas/PepperUpgrade" (the upgrade page) and "Canvas/PepperUpBtn". The three controls go
/// before the shop page, so the boss challenge's screens placed there after them cover them.
void AssembleSkills(SceneContext& context);
/// The brick side of the field: "BallParent" (also the progress bar's ball holder), the
/// marker "BrickMesh" on the barrier line, "brickInitPos" and the generator's brick
/// templates, "GuoQingBox" where the holiday formations stand, the "Alarm" with its zone,
/// the gold streaks ("LineParent", the border markers, "LineGold"), the court the balls
/// bounce in (walls, "Down", the removal zone "DestroyBall", the bottom trigger
/// "DestroyTriiger") and "BrickFire", which lets the front row fire balls at bricks.
void AssembleBricks(SceneContext& context);

}  // namespace bulwark
