#include "game/combat/Ball.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/board/ShootShop.h"

namespace bulwark {

void Ball::Start() {
    rig = GetGameObject()->GetComponent<engine::Rigidbody>();
    // During the flat quick buy's speed-up the ball wears its "speed" trail.
    if (const ShootShop* quickBuy = ShootShop::Instance(); quickBuy && quickBuy->speedUp)
        if (engine::Transform* trail = GetTransform()->Find("speed")) trail->GetGameObject()->SetActive(true);
    engine::Handle<engine::GameObject> self(GetGameObject());
    Invoke("Destroy", kLifeSeconds, [self] {
        if (engine::GameObject* go = self.Get()) engine::Engine::Current()->Destroy(go);
    });
}

void Ball::Update() {
    const engine::Rigidbody* body = rig.Get();
    if (!body) return;
    const glm::vec3 v = body->velocity;
    if (!(glm::dot(v, v) > 0.0f)) return;
    // The up axis along the flight: the rotation that takes +y onto the velocity.
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 to = glm::normalize(v);
    const float d = glm::dot(up, to);
    if (d < -0.9999f) GetTransform()->SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    else GetTransform()->SetRotation(glm::normalize(glm::quat(1.0f + d, glm::cross(up, to))));
}

void Ball::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Down")) engine::Engine::Current()->Destroy(GetGameObject());
}

}  // namespace bulwark
