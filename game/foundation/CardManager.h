#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace bulwark {

/// The store's card panel, shown and hidden by one button with a 0.3 s scale in game time;
/// a press while the panel moves is ignored.
class CardManager : public engine::Behaviour {
public:
    static constexpr float kTweenSeconds = 0.3f;

    [[nodiscard]] static CardManager* Instance();

    engine::Handle<engine::GameObject> cardPop;
    bool state = false;    ///< the panel is shown
    bool clickCD = false;  ///< a show or hide is running

    void Awake() override;
    void OnCardClick();
};

}  // namespace bulwark
