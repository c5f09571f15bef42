#pragma once
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class Rigidbody;

/// Ray casts, trigger events, ball bodies (a sphere collider: they bounce) and box bodies (a
/// box collider: they fall and rest on static colliders without turning). Colliders and bodies enlist themselves while
/// enabled. The step runs in the frame's physics phase (after LateUpdate), with game time.
class PhysicsWorld : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::physics;
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    /// Every hit along the ray within `maxDistance`, nearest first; triggers included
    /// unless `includeTriggers` is false.
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e9f,
                                                     std::uint32_t layerMask = kAllLayers,
                                                     bool includeTriggers = true) const;
    /// The nearest hit, if any.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e9f, std::uint32_t layerMask = kAllLayers,
                 bool includeTriggers = true) const;
    /// Every collider whose shape overlaps the sphere.
    [[nodiscard]] std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                       std::uint32_t layerMask = kAllLayers) const;
    /// The object a press at `screen` lands on through the main camera (nearest collider).
    [[nodiscard]] GameObject* PickFromScreen(const glm::vec2& screen) const;

    void OnPhysics() override;

    void Add(Collider* c) { colliders_.emplace_back(c); }
    void Remove(Collider* c);
    void Add(Rigidbody* b) { bodies_.emplace_back(b); }
    void Remove(Rigidbody* b);

private:
    void StepBodies(float dt);
    void StepBox(Rigidbody& body, BoxCollider& box, float dt);
    void UpdateTriggers();

    std::vector<Handle<Collider>> colliders_;
    std::vector<Handle<Rigidbody>> bodies_;
    // Trigger pairs touching in the last step, keyed by (trigger id, other id).
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Handle<Collider>, Handle<Collider>>> touching_;
    // Box bodies resting on or touching a static collider: (box id, other id).
    std::set<std::pair<std::uint64_t, std::uint64_t>> boxTouching_;
};

}  // namespace engine
