/*
 * Turns a press and release on a level cell into a level start, and offers a retry for a watched
 * video when `Challenge` calls back instead of starting. `OnPointerDown` keeps the press position
 * that `OnPointerUp` measures against. `AdRetry` raises the shared `popCount`, which stops taps on
 * the cells until `PopJ` lowers it again. Delayed callbacks hold handles, not raw pointers,
 * because the cell or the pop may be destroyed before they run.
 */
#include "game/modes/ChallengeLv.h"

#include "engine/core/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/TipPop.h"
#include "game/foundation/devpanels/ChallengeCheat.h"
#include "game/modes/Challenge.h"
#include "game/modes/ChallengeFind.h"

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <memory>

namespace bulwark {

void ChallengeLv::OnPointerDown(const engine::PointerEvent& e) { mousePos = e.position; }

// Levels below the unlocked one are open; the unlocked one also needs a fort level at least as
// high. With "maxUnLockLv" 12 and "maxFortLv" 10, cells 1 to 11 can be played and 12 cannot.
bool ChallengeLv::Playable() const {
    const int a = Challenge::MaxUnLockLv();
    if (lv < a) return true;
    return lv == a && GamePrefs::GetInt(RecorderKey::maxFortLv) >= a;
}

void ChallengeLv::OnPointerUp(const engine::PointerEvent& e) {
    Challenge* challenge = Challenge::Instance();
    if (!challenge || challenge->popCount > 0 || down) return;
#if BULWARK_DEVELOPER
    // The developer switch leaves the cell's taps to its cheat target, which starts any level.
    if (ChallengeCheat::On() && GetGameObject()->GetComponent<ChallengeCheat>()) return;
#endif
    // Set before the distance and `Playable` checks, so a scroll or a tap on a locked cell also
    // starts the 0.2 s cool-down.
    down = true;
    engine::Handle<ChallengeLv> self(this);
    Invoke("CoolDown", kCoolDownSeconds, [self] {
        if (ChallengeLv* c = self.Get()) c->down = false;
    });
    if (glm::length(e.position - mousePos) >= kTapPixels) return;  // a scroll of the level select
    if (!Playable()) return;
    challenge->StartLevel(lv, [self] {
        if (ChallengeLv* c = self.Get()) c->AdRetry();
    });
}

void ChallengeLv::AdRetry() {
    Challenge* challenge = Challenge::Instance();
    if (!challenge) return;
    engine::GameObject* pop = challenge->OpenRetryPop();
    if (!pop) return;
    go = pop;
    ++challenge->popCount;
    engine::Handle<ChallengeLv> self(this);
    engine::Handle<engine::GameObject> popHandle(pop);
    // Copied so that the video's callback still knows the level if the cell is gone by then.
    const int level = lv;
    // Closed once, by "no" or by a watched video: a video that answers after that starts nothing.
    auto closed = std::make_shared<bool>(false);
    if (engine::GameObject* yes = challenge_find::Deep(pop, "yes"))
        if (auto* b = yes->GetComponent<engine::Button>())
            b->onClick.AddListener(pop, [self, popHandle, level, closed] {
                engine::GameObject* p = popHandle.Get();
                if (!p) return;
                TTADManager::RequestVideo(*p, "challenge", [self, popHandle, level, closed] {
                    Challenge* c = Challenge::Instance();
                    if (!c || !popHandle || *closed) return;  // the pop or the scene is gone: nothing starts
                    *closed = true;
                    if (TTADManager* a = TTADManager::Instance()) a->Ad_View("challenge");
                    // The pop is destroyed only in this callback. The count is released 0.2 s
                    // later still, so a release over a cell just after the pop closes starts
                    // nothing.
                    c->StartWithoutTry(level, [self, popHandle] {
                        if (engine::GameObject* p2 = popHandle.Get()) engine::Engine::Current()->Destroy(p2);
                        if (ChallengeLv* cell = self.Get()) cell->Invoke("PopJ", kCoolDownSeconds, [self] {
                                if (ChallengeLv* c2 = self.Get()) c2->PopJ();
                            });
                    });
                });
            });
    if (engine::GameObject* no = challenge_find::Deep(pop, "no"))
        if (auto* b = no->GetComponent<engine::Button>())
            b->onClick.AddListener(pop, [self, popHandle, closed] {
                // After a video has claimed the pop, "no" must not close it or schedule a second
                // `PopJ`.
                if (*closed) return;
                *closed = true;
                if (engine::GameObject* p = popHandle.Get()) engine::Engine::Current()->Destroy(p);
                if (ChallengeLv* cell = self.Get()) cell->Invoke("PopJ", kCoolDownSeconds, [self] {
                        if (ChallengeLv* c = self.Get()) c->PopJ();
                    });
            });
}

void ChallengeLv::PopJ() {
    // Held at zero or above, since a negative count would let a later pop open without blocking
    // taps.
    if (Challenge* challenge = Challenge::Instance()) challenge->popCount = std::max(0, challenge->popCount - 1);
}

void ChallengeLv::Describe(nlohmann::json& out) const {
    out["lv"] = lv;
    out["playable"] = Playable();
}

}  // namespace bulwark
