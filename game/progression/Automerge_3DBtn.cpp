/*
 * Turns a press on the board object into opening the auto-merge pop. The press must first pass a
 * static gate that looks at open pops and running hints; then it ends this button's own hint if
 * that is running, opens the pop and gives a haptic tick.
 */
#include "game/progression/Automerge_3DBtn.h"

#include "engine/core/Time.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/AutoMergePop.h"
#include "game/tutorial/GuideManager.h"

namespace bulwark {

bool Automerge_3DBtn::IsBlocked() {
    if (Gold::PopCount() > 0) return true;
    const GuideManager* g = GuideManager::Instance();
    // automergeGuiding is not in this list: that hint waits for this very press, and testing it
    // here would leave the button dead during its own hint.
    return g && (g->accelerateGuiding || g->buyGuiding || g->mergeGuiding || g->trashGuiding || g->aimGuiding ||
                 g->speedupGuiding || g->ufoGuiding || g->challengeGuiding || g->turntableGuiding || g->rankupGuiding ||
                 g->bankGuiding || g->battleGuiding);
}

void Automerge_3DBtn::OnPointerDown(const engine::PointerEvent&) {
    if (IsBlocked()) return;
    if (GuideManager* g = GuideManager::Instance(); g && g->automergeGuiding) {
        GamePrefs::SetInt(RecorderKey::AutoGuide, 1);
        g->StopAutoGuide();
        engine::Time::SetTimeScale(1.0f);
    }
    if (AutoMergePop* pop = AutoMergePop::Instance()) pop->OnOpenBtn();
    MultiHaptic::HapticMedium();
}

}  // namespace bulwark
