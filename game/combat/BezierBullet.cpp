/*
 * Flies a pooled bomb along an arc and deals splash damage where it ends. Create takes the bomb
 * and launches it through Init, which has ResetBezier lay the curve; Update moves it while
 * canStart is set, and DoBomb ends the flight. The end point is fixed at launch, so the bomb does
 * not follow a target that moves on.
 */
#include "game/combat/BezierBullet.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/ClipSound.h"
#include "game/combat/Pool.h"
#include "game/combat/ShotDamage.h"
#include "game/combat/Zombie.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace bulwark {

BezierBullet* BezierBullet::Create(const std::string& poolName, float _damage, const glm::vec3& _startPos,
                                   const glm::vec3& _endPos, bool _controlAngle, float _sign) {
    engine::GameObject* go = Pool::Take(poolName, _startPos);
    auto* bomb = go ? go->GetComponent<BezierBullet>() : nullptr;
    if (bomb) bomb->Init(_damage, _startPos, _endPos, _controlAngle, _sign);
    return bomb;
}

void BezierBullet::Init(float _damage, const glm::vec3& _startPos, const glm::vec3& _endPos, bool _controlAngle,
                        float _sign) {
    // The straight distance sets the flight time: 60 units at speed 30 take 2 s, however high the
    // arc.
    totalLength = glm::length(_endPos - _startPos);
    damage = _damage;
    // A reused bomb still holds the progress of its last flight.
    length = 0.0f;
    ResetBezier(_startPos, _endPos, _controlAngle, _sign);
    canStart = true;
}

void BezierBullet::ResetBezier(const glm::vec3& startPos, const glm::vec3& endPos, bool controlAngle, float sign) {
    if (!randomBezier) {
        // The curve rises half as far as its control point, here 0.5 above the middle of the line.
        bezier.Reset(startPos, (startPos + endPos) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f), endPos);
        return;
    }
    engine::Random& rng = engine::Engine::Current()->GetRandom();
    const float k = rng.Range(controlPercent.x, controlPercent.y);
    const float angle = rng.Range(randomAngle.x, randomAngle.y);
    if (!controlAngle) sign = 0.5f - rng.Range(0.0f, 1.0f) >= 0.0f ? 1.0f : -1.0f;
    const float h = rng.Range(deltaY.x, deltaY.y);
    const glm::vec3 n = endPos - startPos;
    const glm::vec3 m = startPos + n * k;
    const float distance = glm::length(n);
    glm::vec3 o(0.0f);
    if (distance > 0.0f) {
        const glm::vec3 axis = n / distance;
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        // Removes from world up its share along the flight, leaving a direction square to the
        // line.
        glm::vec3 flat = up - axis * glm::dot(up, axis);
        // A vertical shot has no "up" across it; the arc then bends sideways.
        if (glm::dot(flat, flat) < 1e-12f) flat = glm::vec3(1.0f, 0.0f, 0.0f);
        // With h = 1 and a distance of 20 the control point stands 10 off the line, and the arc at
        // most 5.
        o = glm::normalize(flat) * (h * distance / 2.0f);
        o = glm::angleAxis(glm::radians(angle * sign), axis) * o;
    }
    bezier.Reset(startPos, m + o, endPos);
}

void BezierBullet::Update() {
    if (!canStart) return;
    length += flySpeed * engine::Time::DeltaTime();
    // Equal start and end give 1 at once instead of a division by zero. The clamp makes an
    // overshoot exactly 1, which the test for the explosion relies on.
    const float t = totalLength > 0.0f ? std::clamp(length / totalLength, 0.0f, 1.0f) : 1.0f;
    glm::vec3 position, forward;
    bezier.GetPointAtTime(t, position, forward);
    engine::Transform* tr = GetTransform();
    tr->SetPosition(position);
    if (glm::dot(forward, forward) > 1e-12f) tr->LookAt(position + forward);
    if (t == 1.0f) DoBomb();
}

void BezierBullet::DoBomb() {
    canStart = false;
    const glm::vec3 at = GetTransform()->GetPosition();
    Pool::Give(GetGameObject());
    PlayClip(bombClip);
    Pool::Take("BombEffect", at);
    auto* generator = BrickGenerate::Instance();
    if (!generator) return;
    // Collected before the first hit: the dead leave the lists while the loop runs.
    std::vector<engine::Handle<Zombie>> hit;
    for (const auto& h : generator->Zombies())
        if (Zombie* z = h.Get(); z && glm::distance(z->GetTransform()->GetPosition(), at) <= bombRadius) hit.push_back(h);
    // An earlier hit may have removed a zombie, so each handle is looked up again.
    for (const auto& h : hit)
        if (Zombie* z = h.Get()) ShotDamage::Hit(*z, damage);
}

}  // namespace bulwark
