/*
 * Takes a pooled object, aims it and moves it in a straight line until it has covered the launch
 * distance, then runs the stored callback and swaps the object for a hit effect. Init resets what
 * Update reads, so a reused object starts fresh.
 */
#include "game/combat/FireLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/Pool.h"

#include <algorithm>

namespace bulwark {

FireLine* FireLine::CreateFireLine(const std::string& poolName, const glm::vec3& _startPos, const glm::vec3& _endPos,
                                   std::function<void()> _callback) {
    engine::GameObject* go = Pool::Take(poolName, _startPos);
    auto* line = go ? go->GetComponent<FireLine>() : nullptr;
    if (line) line->Init(_startPos, _endPos, std::move(_callback));
    return line;
}

void FireLine::Init(const glm::vec3& _startPos, const glm::vec3& _endPos, std::function<void()> _callback) {
    GetGameObject()->SetActive(true);
    length = 0.0f;
    canStart = true;
    startPos = _startPos;
    const glm::vec3 d = _endPos - _startPos;
    totalLength = glm::length(d);
    // With equal start and end points this avoids dividing by zero; totalLength is 0, so the first
    // Update arrives at once.
    direction = totalLength > 0.0f ? d / totalLength : glm::vec3(0.0f, 0.0f, 1.0f);
    engine::Transform* t = GetTransform();
    t->SetPosition(startPos);
    t->LookAt(startPos + direction);
    callback_ = std::move(_callback);
}

void FireLine::Update() {
    if (!canStart) return;
    // The clamp stops an overshoot: at 50 units/s a 0.02 s frame adds 1 unit, and the last step
    // lands exactly on totalLength.
    length = std::clamp(length + engine::Time::DeltaTime() * flySpeed, 0.0f, totalLength);
    GetTransform()->SetPosition(startPos + direction * length);
    if (length >= totalLength) Recycle();
}

void FireLine::Recycle() {
    // Taken out first: the hit may kill, and a kill may start anything.
    auto action = std::move(callback_);
    callback_ = nullptr;
    if (action) action();
    canStart = false;
    // Read before Give, after which the object belongs to the pool.
    const glm::vec3 at = GetTransform()->GetPosition();
    Pool::Give(GetGameObject());
    Pool::Take(HITEFFECT, at);
}

}  // namespace bulwark
