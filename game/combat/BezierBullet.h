#pragma once
#include "engine/core/Component.h"
#include "game/combat/Bezier.h"

#include <glm/glm.hpp>

#include <string>

namespace bulwark {

/// A pooled bomb: flies along a quadratic Bezier arc from the muzzle to where its target
/// stood at launch, explodes there and hurts every zombie within its radius, whether or not
/// it has crossed the attack line.
class BezierBullet : public engine::Behaviour {
public:
    std::string bombClip = "bombExplode";   ///< explosion sound
    float flySpeed = 30.0f;                 ///< along the straight launch-to-target distance
    bool randomBezier = true;               ///< draw the control point at random
    glm::vec2 randomAngle{0.0f, 0.0f};      ///< tilt of the arc about the flight line, degrees
    glm::vec2 controlPercent{0.5f, 0.5f};   ///< control point's place along the flight line
    glm::vec2 deltaY{1.0f, 1.0f};           ///< control point's height, in half flight distances
    float bombRadius = 10.0f;
    float damage = 0.0f;
    Bezier bezier;
    float totalLength = 0.0f;
    float length = 0.0f;
    bool canStart = false;

    /// Takes a bomb from pool `poolName` at `_startPos` and launches it at `_endPos`; null
    /// when the pool has no template.
    static BezierBullet* Create(const std::string& poolName, float _damage, const glm::vec3& _startPos,
                                const glm::vec3& _endPos, bool _controlAngle, float _sign);

    /// Launches this bomb.
    void Init(float _damage, const glm::vec3& _startPos, const glm::vec3& _endPos, bool _controlAngle, float _sign);
    /// Sets the arc: start, end and a control point (at random when `randomBezier`).
    void ResetBezier(const glm::vec3& startPos, const glm::vec3& endPos, bool controlAngle, float sign);
    /// The explosion: back to the pool, sound, effect, splash damage.
    void DoBomb();

    void Update() override;
};

}  // namespace bulwark
