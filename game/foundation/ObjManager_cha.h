#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace bulwark {

/// The challenge scene's object holder; it registers itself when created.
class ObjManager_cha : public engine::Behaviour {
public:
    /// The scene's holder; null when the scene has none.
    [[nodiscard]] static ObjManager_cha* Instance();

    void Awake() override;
};

}  // namespace bulwark
