#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace bulwark {

/// The health bars' holder (its grid is scene data that no code reads); it registers itself when created.
class HpSliderManager : public engine::Behaviour {
public:
    /// The scene's holder; null when the scene has none.
    [[nodiscard]] static HpSliderManager* Instance();

    engine::Handle<engine::GameObject> Grids;  ///< where the bars hang (scene data)
    void Awake() override;
};

}  // namespace bulwark
