/*
 * Removes balls in two stages: the trigger filters by layer and speed and notes the ball's
 * appearance number, then a routine waits and checks that the same appearance is still in play
 * before putting it away.
 */
#include "game/combat/DestroyBall.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Ball3D.h"
#include "game/combat/Pool.h"

namespace bulwark {

namespace {
constexpr float kLongestWait = 0.2f;
}

void DestroyBall::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.GetGameObject();
    if (go->GetLayer() != kBallLayer) return;
    const auto* body = go->GetComponent<engine::Rigidbody>();
    // Written as a negated comparison, so a NaN speed is turned away too, as is exactly 10.
    if (!body || !(body->velocity.z > kMinForwardSpeed)) return;
    const auto* ball = go->GetComponent<Ball3D>();
    StartRoutine(DestroyBall3D(engine::Handle<engine::GameObject>(go), ball ? ball->Appearance() : 0));
}

engine::Routine DestroyBall::DestroyBall3D(engine::Handle<engine::GameObject> trans, int appearance) {
    co_await engine::WaitSeconds{engine::Engine::Current()->GetRandom().Range(0.0f, kLongestWait)};
    engine::GameObject* go = trans.Get();
    if (!go) co_return;
    if (!Pool::Holds(go)) {
        engine::Engine::Current()->Destroy(go);
        co_return;
    }
    // During the wait the ball may have been given back and taken out again: if 4 was noted and 5
    // is found, it is in a new flight and stays.
    const auto* ball = go->GetComponent<Ball3D>();
    if (!go->IsActiveInHierarchy() || (ball && ball->Appearance() != appearance)) co_return;
    if (auto* body = go->GetComponent<engine::Rigidbody>()) body->velocity = glm::vec3(0.0f);
    Pool::Give(go);
}

}  // namespace bulwark
