#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace bulwark {

/// The holder of the boost banners (scene data that no code reads); it registers itself when created.
class ObjectManager : public engine::Behaviour {
public:
    /// The scene's holder; null when the scene has none.
    [[nodiscard]] static ObjectManager* Instance();

    engine::Handle<engine::GameObject> fiveAnima;   ///< the five-fold banner (scene data)
    engine::Handle<engine::GameObject> speedAnima;  ///< the speed-up banner (scene data)
    void Awake() override;
};

}  // namespace bulwark
