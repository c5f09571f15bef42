/*
 * Runs a ball through one appearance after another. OnEnable schedules Init, Init schedules the
 * timed removal and starts the turning loop, and DestroyGO gives the ball back to its pool or
 * destroys it. The delayed calls carry names so that OnDisable can cancel them.
 */
#include "game/combat/Ball3D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/Pool.h"
#include "game/modes/Battle.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {
constexpr float kTurnSeconds = 0.1f;
}  // namespace

void Ball3D::Awake() { rig = GetGameObject()->GetComponent<engine::Rigidbody>(); }

void Ball3D::OnEnable() {
    ++appearance_;
    // Both colours start afresh, so one set during the last appearance does not carry over.
    speedColor = powerColor = kTrailColor;
    Invoke("Init", kInitSeconds, [this] {
        if (GetGameObject()->IsActiveInHierarchy()) Init();
    });
}

void Ball3D::OnDisable() {
    // Put away by any road (its own removal, a removal zone, the ball clear): the removal it
    // scheduled belongs to this appearance and must not cut short the next one.
    CancelInvoke("Init");
    CancelInvoke("DestroyGO");
}

void Ball3D::Init() {
    const ShootShop3D* shop = ShootShop3D::Instance();
    if (shop && shop->speedUp && speed && !Battle::IsBattling()) speed->SetActive(true);
    Invoke("DestroyGO", kLifeSeconds, [this] { DestroyGO(); });
    // Ends a loop left from an earlier appearance, so that a single one turns the ball.
    StopRoutine("ChangeForward");
    StartRoutine(ChangeForward(), "ChangeForward");
}

engine::Routine Ball3D::ChangeForward() {
    for (;;) {
        if (const engine::Rigidbody* body = rig.Get()) {
            const glm::vec3 v = body->velocity;
            // LookAt takes a point, so the velocity is added to the position: from (1, 0, 0) at
            // velocity (0, 0, 5) the ball looks at (1, 0, 5). A ball at rest has no direction and
            // keeps its last facing.
            if (glm::dot(v, v) > 0.0f) GetTransform()->LookAt(GetTransform()->GetPosition() + v);
        }
        co_await engine::WaitSeconds{kTurnSeconds};
    }
}

void Ball3D::SetTrailColor(const glm::vec4& color) {
    engine::GameObject* trail = speed.Get();
    if (!trail) return;
    for (auto* t : trail->GetComponentsInChildren<engine::TrailRenderer>(true)) t->startColor = color;
    for (auto* p : trail->GetComponentsInChildren<engine::ParticleSystem>(true)) p->startColor = color;
}

void Ball3D::DestroyGO() {
    engine::GameObject* go = GetGameObject();
    if (!Pool::Holds(go)) {
        engine::Engine::Current()->Destroy(go);
        return;
    }
    // An inactive ball is already put away; going on would give it to the pool a second time.
    if (!go->IsActiveInHierarchy()) return;
    // A collision can end the flight while the timed removal is still pending.
    CancelInvoke("DestroyGO");
    if (engine::Rigidbody* body = rig.Get()) body->velocity = glm::vec3(0.0f);
    Pool::Give(go);
    if (engine::GameObject* trail = speed.Get()) trail->SetActive(false);
    SetTrailColor(speedColor);
}

void Ball3D::BattlePower() {
    if (engine::GameObject* trail = speed.Get()) trail->SetActive(true);
    SetTrailColor(powerColor);
}

void Ball3D::ClearTrail() {
    for (auto* t : GetGameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) t->Clear();
}

void Ball3D::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Down")) DestroyGO();
}

void Ball3D::Describe(nlohmann::json& out) const {
    out["appearance"] = appearance_;
    if (const engine::Rigidbody* body = rig.Get()) out["velocity"] = {body->velocity.x, body->velocity.y, body->velocity.z};
}

}  // namespace bulwark
