#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace bulwark {

/// The quick-buy button on the board (an object with a collider): a press buys through the
/// quick buy, unless a counting pop is open or a hint other than the buy and trash hints runs.
/// The button and the fort model on it pulse in real time.
class ShootShopBuy_Button : public engine::Behaviour {
public:
    static constexpr float kPulseSeconds = 0.15f;

    engine::Handle<engine::GameObject> BuyBtn;  ///< the button body
    engine::Handle<engine::GameObject> tank;    ///< the fort model on the button
    glm::vec3 scale{1.0f}, targetScale{1.1f}, scale_tank{1.0f}, targetScale_tank{1.1f};

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent&) override;

    /// True when a press would be ignored now.
    [[nodiscard]] static bool IsBlocked();

private:
    float pulse_ = -1.0f;  ///< real seconds into the pulse; negative when none runs
};

}  // namespace bulwark
