/*
 * Shows a level button as locked, passed or current, and lets only the current one start its
 * level. `Init` runs on each enable, so the marks follow the player's progress whenever the button
 * is shown again. A tap goes through `DoMask` to `Challenge::StartLevel`, which is given `AdRetry`
 * as its fallback; there "yes" leads through a reward video to `StartWithoutTry`, and "no" just
 * closes the pop.
 */
#include "game/modes/ChallengeManager.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"
#include "game/foundation/TTADManager.h"
#include "game/modes/Challenge.h"
#include "game/modes/ChallengeFind.h"

#include <memory>

namespace bulwark {

namespace {

void Show(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}

}  // namespace

void ChallengeManager::OnEnable() { Init(); }

// With "maxUnLockLv" 7, buttons 8 and up show the locked mark, 1 to 6 the passed mark, and 7
// neither.
void ChallengeManager::Init() {
    const int a = Challenge::MaxUnLockLv();
    engine::Button* button = normalBtn.Get();
    if (a < lv) {
        Show(unlock, true);
        Show(owner, false);
        if (button) button->SetInteractable(false);
        return;
    }
    Show(unlock, false);
    Show(owner, true);
    // Off by default: a passed level returns on the next line with its button disabled, and only
    // the current level goes on to enable it again.
    if (button) button->SetInteractable(false);
    if (a != lv || !button) return;
    Show(owner, false);
    // Attached once: taken off first, then added.
    if (hasListener_) button->onClick.RemoveListener(listener_);
    engine::Handle<ChallengeManager> self(this);
    listener_ = button->onClick.AddListener(this, [self] {
        if (ChallengeManager* m = self.Get()) m->DoMask();
    });
    hasListener_ = true;
    button->SetInteractable(true);
}

void ChallengeManager::DoMask() {
    Challenge* challenge = Challenge::Instance();
    if (!challenge) return;
    engine::Handle<ChallengeManager> self(this);
    challenge->StartLevel(lv, [self] {
        if (ChallengeManager* m = self.Get()) m->AdRetry();
    });
}

void ChallengeManager::AdRetry() {
    Challenge* challenge = Challenge::Instance();
    if (!challenge) return;
    engine::GameObject* pop = challenge->OpenRetryPop();
    if (!pop) return;
    engine::Handle<engine::GameObject> popHandle(pop);
    // The pop's callbacks take the level and the pop's handle, not this component, so they still
    // work if the level button is destroyed first.
    const int level = lv;
    auto closed = std::make_shared<bool>(false);  // by "no" or a watched video, once
    TTADManager* ads = TTADManager::Instance();
    if (engine::GameObject* yes = challenge_find::Deep(pop, "yes"))
        if (auto* b = yes->GetComponent<engine::Button>()) {
            // Checked once, as the pop opens: with no ad manager, or one that cannot show an ad,
            // "yes" stays visible but takes no taps.
            if (!ads || !ads->couldShow) b->SetInteractable(false);
            b->onClick.AddListener(pop, [popHandle, level, closed] {
                TTADManager* a = TTADManager::Instance();
                engine::GameObject* p = popHandle.Get();
                if (!a || !p) return;
                a->Ad_Show_Event("challenge");
                a->AutoShowReward();
                a->AddRewardFinish(*p, [popHandle, level, closed] {
                    Challenge* c = Challenge::Instance();
                    // This runs after the video, when the scene or the pop may be gone or "no" may
                    // have been pressed; in each case no level starts.
                    if (!c || !popHandle || *closed) return;
                    *closed = true;
                    if (TTADManager* t = TTADManager::Instance()) t->Ad_View("challenge");
                    c->StartWithoutTry(level, [popHandle] {
                        if (engine::GameObject* p2 = popHandle.Get()) engine::Engine::Current()->Destroy(p2);
                    });
                });
            });
        }
    if (engine::GameObject* no = challenge_find::Deep(pop, "no"))
        if (auto* b = no->GetComponent<engine::Button>())
            b->onClick.AddListener(pop, [popHandle, closed] {
                *closed = true;
                if (engine::GameObject* p = popHandle.Get()) engine::Engine::Current()->Destroy(p);
            });
}

}  // namespace bulwark
