#pragma once
#include <glm/vec4.hpp>

#include <memory>

namespace engine {
class GameObject;
class Mesh;
class Scene;
}  // namespace engine

namespace bulwark {

/// How the field's objects are drawn: meshes from the art kit on the zombies, projectiles,
/// effects and the barrier, flat camera-facing bars for the health bars and the barrier's
/// countdown. Logic never depends on any of it; headless runs carry the same components.
struct CombatArt {
    CombatArt() = delete;

    /// Draws `mesh` on `go` (lit unless `unlit`), tinted `color`.
    static void AttachMesh(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh, bool unlit = false,
                           const glm::vec4& color = glm::vec4(1.0f));
    /// A camera-facing flat bar of `width` x `height` world units in `color`, drawn after
    /// bars of a lower `order`.
    static void AttachBar(engine::GameObject& go, float width, float height, const glm::vec4& color, int order);
};

}  // namespace bulwark
