#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace bulwark {

/// A pooled straight projectile: flies from the muzzle to an end point fixed at launch at a
/// constant speed and, on arrival, runs the hit action its weapon gave it (which names the
/// zombie it hurts), then goes back to its pool and leaves a hit effect.
class FireLine : public engine::Behaviour {
public:
    static constexpr const char* HITEFFECT = "HitEffect";

    float flySpeed = 50.0f;  ///< units per second
    glm::vec3 startPos{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    float totalLength = 0.0f;
    float length = 0.0f;     ///< distance flown
    bool canStart = false;   ///< flying

    /// Takes a line from pool `poolName` at `_startPos` and launches it at `_endPos`; null
    /// when the pool has no template.
    static FireLine* CreateFireLine(const std::string& poolName, const glm::vec3& _startPos, const glm::vec3& _endPos,
                                    std::function<void()> _callback);

    /// Launches this line.
    void Init(const glm::vec3& _startPos, const glm::vec3& _endPos, std::function<void()> _callback);
    /// Arrival: the hit action, back to the pool, a hit effect where the line ended.
    void Recycle();

    void Update() override;

private:
    std::function<void()> callback_;
};

}  // namespace bulwark
