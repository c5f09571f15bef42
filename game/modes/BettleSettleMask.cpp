/*
 * Fades the mask in, leaves the battle while the mask is opaque, then fades out and deactivates
 * itself. The change sits in one callback, which runs straight away when there is no image to
 * fade.
 */
#include "game/modes/BettleSettleMask.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Battle.h"
#include "game/modes/Gauntlet.h"

#include <algorithm>

namespace bulwark {

namespace {

// The clamp keeps alpha between 0 and 1 even if an easing overshoots.
engine::Tween& FadeTo(engine::Image* image, float alpha, float seconds) {
    return engine::Tweens::DoValue(image, [](engine::Image& i) { return i.color.a; },
                                   [](engine::Image& i, const float& a) { i.color.a = std::clamp(a, 0.0f, 1.0f); }, alpha, seconds);
}

}  // namespace

void BettleSettleMask::OnEnable() {
    engine::Image* image = mask.Get();
    engine::Handle<BettleSettleMask> self(this);
    auto back = [self] {
        BettleSettleMask* m = self.Get();
        if (!m) return;
        Gauntlet* invitation = Gauntlet::Instance();
        // Read before the flag is cleared below: a battle that came from an invitation skips
        // OpenBattle after leaving.
        const bool fromInvitation = invitation && invitation->gauntlet;
        if (Battle* battle = Battle::Instance()) {
            battle->ExitBattle();
            if (!fromInvitation) battle->OpenBattle();
        }
        if (invitation) {
            invitation->gauntlet = false;
            invitation->DelayShowBtn(engine::Engine::Current()->GetRandom().Range(250, 350));
        }
        auto hide = [self] {
            if (BettleSettleMask* mm = self.Get()) mm->GetGameObject()->SetActive(false);
        };
        if (engine::Image* img = m->mask.Get())
            FadeTo(img, 0.0f, 0.3f).SetUpdate(true).OnComplete(hide);
        else
            hide();
        // A saved 0 means the unlock has not been shown yet; writing 1 keeps later battles from
        // showing it again. It starts along with the fade-out, not after it.
        if (GamePrefs::GetInt(RecorderKey::BattleUnlock) == 0) {
            if (engine::GameObject* unlock = m->battleUnlock.Get()) unlock->SetActive(true);
            GamePrefs::SetInt(RecorderKey::BattleUnlock, 1);
        }
    };
    if (!image) {
        back();
        return;
    }
    image->color.a = 0.0f;
    FadeTo(image, 1.0f, 0.3f).OnComplete(back);
}

}  // namespace bulwark
