#pragma once
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bulwark {

/// The field's use of the engine's object pool: zombies of each kind, health bars,
/// tombstones, coins, projectiles and effects, each pool built from the template of the same
/// name. Giving back twice is harmless, which is what lets a zombie cleared by two paths in
/// one frame go back once.
class Pool {
public:
    Pool() = delete;

    /// Defines pool `name` from the template `name` unless it exists.
    static void Define(const std::string& name);
    /// An object of pool `name` placed at `position` and `rotation` (world) under `parent`,
    /// active; null (logged) for an unknown pool.
    static engine::GameObject* Take(const std::string& name, const glm::vec3& position,
                                    const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                    engine::Transform* parent = nullptr);
    /// Puts `object` back into its pool (deactivated); null and resting objects are ignored,
    /// an object of no pool is destroyed.
    static void Give(engine::GameObject* object);
    /// True while `object` belongs to a pool (a scene being unloaded takes its objects out).
    [[nodiscard]] static bool Holds(const engine::GameObject* object);
    /// Objects of pool `name` resting now.
    [[nodiscard]] static int RestingCount(const std::string& name);
};

}  // namespace bulwark
