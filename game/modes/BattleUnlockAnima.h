#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace bulwark {

/// The battle entry's unlock animation: its picture grows in the middle of the screen, then
/// flies to the entry's place, and the entry shows.
class BattleUnlockAnima : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> battleImage;  ///< the flying picture
    engine::Handle<engine::GameObject> battleTrans;  ///< its landing point (local position)
    engine::Handle<engine::GameObject> battle;       ///< the battle entry shown at the end

    void OnEnable() override;
};

}  // namespace bulwark
