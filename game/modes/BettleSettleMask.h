#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace bulwark {

/// The dark mask that carries the player from a settled battle back to the main field; after
/// the first battle ever it plays the battle entry's unlock animation.
class BettleSettleMask : public engine::Behaviour {
public:
    engine::Handle<engine::Image> mask;
    engine::Handle<engine::GameObject> battleUnlock;

    void OnEnable() override;
};

}  // namespace bulwark
