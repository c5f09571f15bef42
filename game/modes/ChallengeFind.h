#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace bulwark::challenge_find {

/// The first object named `name` below `root` (depth first), or null.
inline engine::GameObject* Deep(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->GetTransform()->GetChildren()) {
        if (child->GetGameObject()->GetName() == name) return child->GetGameObject();
        if (engine::GameObject* found = Deep(child->GetGameObject(), name)) return found;
    }
    return nullptr;
}

/// Gives a level cell's tap handlers their level.
void SetCellLevel(engine::GameObject& cell, int level);

}  // namespace bulwark::challenge_find
