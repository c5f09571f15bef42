/*
 * Settles on a target at the start and turns the object towards its position on every update.
 */
#include "game/foundation/utility/TarkoLookAt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace bulwark {

void TarkoLookAt::Start() {
    self = GetGameObject()->GetTransform();
    if (!target.Get())
        if (engine::Camera* main = engine::Camera::Main()) target = engine::Handle<engine::GameObject>(main->GetGameObject());
    if (!target.Get()) SetEnabled(false);
}

void TarkoLookAt::SetLook() {
    // Start comes first because Update goes through `self`, which Start fills in.
    Start();
    Update();
}

void TarkoLookAt::Update() {
    if (engine::GameObject* t = target.Get()) self->LookAt(t->GetTransform()->GetPosition());
}

}  // namespace bulwark
