#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace bulwark {

class BrickGenerate;
class Progress;

/// The brick side of the main field: the ball holder "BallParent", the marker "BrickMesh"
/// on the barrier line, the alarm with its zone, the gold streaks with their border, the
/// court the balls bounce in (walls, "Down", the removal zone, the bottom trigger), the ball
/// fire of the front row, the holiday box and the event's button, counter and pop under
/// `canvas`, and the piggy bank. The wave generator gets its brick layout and templates,
/// the progress bar its ball holder (either may be null).
void AssembleBricks(engine::Scene& scene, engine::GameObject* canvas, BrickGenerate* generator, Progress* progress);

}  // namespace bulwark
