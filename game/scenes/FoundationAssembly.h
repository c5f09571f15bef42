#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace bulwark::scenes {

/// Creates the foundation's objects of the main scene: the counters, the fort tables, gold,
/// sound, the toast and pop holders, and their templates and pools. Call it before the
/// board's objects are created: the board reads the fort tables when it starts. `canvas` is
/// the scene's "Canvas"; the foundation's screen objects go under it.
void AssembleFoundation(engine::Scene& scene, engine::Transform* canvas);

}  // namespace bulwark::scenes
