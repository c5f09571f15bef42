/*
 * Turns a press on the quick-buy button into ShootShop3D's buy call, a haptic tick and a scale
 * pulse. Start stores the resting scales, a press that passes IsBlocked sets the pulse clock to
 * zero, and Update runs the clock until both objects are back at rest.
 */
#include "game/board/ShootShopBuy_Button.h"

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MultiHaptic.h"
#include "game/tutorial/GuideManager.h"

namespace bulwark {

void ShootShopBuy_Button::Start() {
    if (auto* b = BuyBtn.Get()) {
        // The pulse blends between these stored scales and not from the current one, so repeated
        // presses cannot make the button grow.
        scale = b->GetTransform()->GetLocalScale();
        targetScale = scale * 1.1f;
    }
    if (auto* t = tank.Get()) {
        scale_tank = t->GetTransform()->GetLocalScale();
        targetScale_tank = scale_tank * 1.1f;
    }
}

bool ShootShopBuy_Button::IsBlocked() {
    if (Gold::PopCount() > 0) return true;
    const GuideManager* g = GuideManager::Instance();
    // The buy and trash hints do not block the quick buy.
    return g && (g->mergeGuiding || g->automergeGuiding || g->accelerateGuiding || g->aimGuiding ||
                 g->speedupGuiding || g->ufoGuiding || g->challengeGuiding || g->turntableGuiding ||
                 g->rankupGuiding || g->bankGuiding || g->battleGuiding);
}

void ShootShopBuy_Button::OnPointerDown(const engine::PointerEvent&) {
    if (IsBlocked()) return;
    if (auto* shop = ShootShop3D::Instance()) shop->OnBuyBtn();
    MultiHaptic::HapticMedium();
    pulse_ = 0.0f;
}

void ShootShopBuy_Button::Update() {
    if (pulse_ < 0.0f) return;
    pulse_ += engine::Time::UnscaledDeltaTime();
    // Out to the target with an out-back ease, then back in the same time.
    const float t = pulse_ / kPulseSeconds;
    // With 0.15 s per leg, 0.225 s gives t = 1.5 and k = 0.5, halfway back. At t = 2 or later k is
    // 0, so the last frame lands exactly on the resting scale.
    const float k = t < 1.0f ? engine::Evaluate(engine::Ease::OutBack, t) : 1.0f - std::min(t - 1.0f, 1.0f);
    if (auto* b = BuyBtn.Get()) b->GetTransform()->SetLocalScale(glm::mix(scale, targetScale, k));
    if (auto* tk = tank.Get()) tk->GetTransform()->SetLocalScale(glm::mix(scale_tank, targetScale_tank, k));
    if (t >= 2.0f) pulse_ = -1.0f;
}

}  // namespace bulwark
