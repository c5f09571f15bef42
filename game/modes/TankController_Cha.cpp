/*
 * Runs one routine from Start that, on each frame while Targeting reports aiming, casts a ray from
 * the main camera through the pointer, takes the floor point and turns the object's back to it.
 */
#include "game/modes/TankController_Cha.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/Targeting.h"

#include <glm/glm.hpp>

namespace bulwark {

void TankController_Cha::Start() { StartRoutine(StartRotateSlef(), "StartRotateSlef"); }

glm::vec3 TankController_Cha::GetMousPos() {
    engine::Engine* e = engine::Engine::Current();
    engine::Camera* camera = engine::Camera::Main();
    if (!e || !camera) return glm::vec3(0.0f);
    const glm::vec2 pointer = e->Get<engine::EventSystem>().GetPointerPosition();
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    // Hits on anything not tagged floor are passed over, so objects standing between camera and
    // floor do not catch the aim.
    for (const engine::RaycastHit& hit : e->Get<engine::PhysicsWorld>().RaycastAll(ray))
        if (hit.gameObject && hit.gameObject->CompareTag("floor")) return hit.point;
    return glm::vec3(0.0f);
}

engine::Routine TankController_Cha::StartRotateSlef() {
    for (;;) {
        if (Targeting::IsAiming()) {
            engine::Transform* t = GetTransform();
            // Position minus target points away from the finger: from (0, 1, 0) with the finger at
            // (3, 0, 4) it is (-3, 1, -4), flattened below to (-3, 0, -4).
            glm::vec3 forward = t->GetPosition() - GetMousPos();
            forward.y = 0.0f;  // the shooter turns on the floor; balls fly level
            // With the finger right at the shooter there is no direction to face, so the old
            // rotation stays.
            if (glm::dot(forward, forward) > 1e-6f) t->LookAt(t->GetPosition() + forward);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace bulwark
