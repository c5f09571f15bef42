#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace bulwark {

/// The team's shortcut on a board's fort spawner (developer builds): the key D wipes the save
/// and starts the scene again from defaults, without asking.
class WipeKey : public engine::Behaviour {
public:
    void Update() override;
};

/// Puts the shortcut on `spawner` in developer builds; player builds get nothing.
void AddWipeKey(engine::GameObject& spawner);

}  // namespace bulwark
