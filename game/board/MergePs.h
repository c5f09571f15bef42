#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class ParticleSystem;
}

namespace bulwark {

/// An effect inside the new-fort pop: when its object shows, the shadow shows and the particles play.
class MergePs : public engine::Behaviour {
public:
    engine::Handle<engine::ParticleSystem> ps;
    engine::Handle<engine::GameObject> shadow;

    void OnEnable() override;
};

}  // namespace bulwark
