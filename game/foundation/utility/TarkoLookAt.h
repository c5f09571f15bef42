#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bulwark {

/// Turns its object to face a target every frame (the main camera when none is set; off
/// when there is neither).
class TarkoLookAt : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> target;  ///< whose transform is followed
    engine::Transform* self = nullptr;

    void SetLook();
    void Start() override;
    void Update() override;
};

}  // namespace bulwark
