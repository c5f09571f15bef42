/*
 * Opens the speed-up pop when its board object is pressed. The order matters: `OnSpeedBtn` comes
 * first, then the pop count goes up by one, then `InitSpeedUp` fills the pop, whose way back takes
 * that one off again.
 */
#include "game/progression/SpeedUp_3DBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/SpeedUpPop.h"
#include "game/tutorial/GuideManager.h"

namespace bulwark {

// `speedupGuiding` is left out of the list on purpose: a press during that hint has to get
// through, as it is what ends the hint.
bool SpeedUp_3DBtn::IsBlocked() {
    if (Gold::PopCount() > 0) return true;
    const GuideManager* g = GuideManager::Instance();
    return g && (g->buyGuiding || g->mergeGuiding || g->trashGuiding || g->automergeGuiding || g->aimGuiding ||
                 g->ufoGuiding || g->challengeGuiding || g->turntableGuiding || g->rankupGuiding || g->bankGuiding ||
                 g->battleGuiding);
}

void SpeedUp_3DBtn::OnPointerDown(const engine::PointerEvent&) {
    if (IsBlocked()) return;
    SpeedUpPop* pop = SpeedUpPop::Instance();
    ShootShop3D* shop = ShootShop3D::Instance();
    if (!pop || !shop) return;
    if (GuideManager* g = GuideManager::Instance(); g && g->speedupGuiding) {
        GamePrefs::SetInt(RecorderKey::SpeedUpGuide, 1);
        g->StopSpeedUpGuide();
        // Set ahead of `OnSpeedBtn`, so that a pause made while the pop opens is not undone here.
        engine::Time::SetTimeScale(1.0f);
        if (engine::GameObject* free = pop->freeBtn.Get()) free->SetActive(true);
    }
    shop->OnSpeedBtn();
    Gold::ChangePopCount(1);
    pop->InitSpeedUp();
    MultiHaptic::HapticMedium();
}

}  // namespace bulwark
