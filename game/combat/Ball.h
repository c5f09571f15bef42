#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace bulwark {

/// The ball of the flat (two-dimensional) board: it flies in its picture plane with its up
/// axis along its flight, is destroyed 7 s after it appeared or when it touches an object
/// tagged "Down". While the flat board's quick buy runs its speed-up the ball shows its
/// child "speed" (its speed-up trail).
class Ball : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 7.0f;

    engine::Handle<engine::Rigidbody> rig;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace bulwark
