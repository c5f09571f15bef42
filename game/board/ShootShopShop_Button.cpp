/*
 * Turns a press on the shop button into ShootShop3D's OnShopBtn call and a haptic tick, unless
 * IsBlocked refuses it.
 */
#include "game/board/ShootShopShop_Button.h"

#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MultiHaptic.h"
#include "game/tutorial/GuideManager.h"

namespace bulwark {

bool ShootShopShop_Button::IsBlocked() {
    if (Gold::PopCount() > 0) return true;
    const GuideManager* g = GuideManager::Instance();
    // Unlike the quick buy, the buy and trash hints block here. Without a guide manager the pop
    // count alone decides.
    return g && (g->buyGuiding || g->mergeGuiding || g->trashGuiding || g->automergeGuiding || g->aimGuiding ||
                 g->speedupGuiding || g->ufoGuiding || g->challengeGuiding || g->turntableGuiding ||
                 g->rankupGuiding || g->bankGuiding || g->battleGuiding);
}

void ShootShopShop_Button::OnPointerDown(const engine::PointerEvent&) {
    if (IsBlocked()) return;
    if (auto* shop = ShootShop3D::Instance()) shop->OnShopBtn();
    MultiHaptic::HapticMedium();
}

}  // namespace bulwark
