/*
 * Runs one offer from opening to payout. Eventt sets the offer type and then activates the object;
 * OnEnable stops game time and reveals the matching offer, and a press goes through Claim, which
 * waits for the video's answer before it pays. Closing deactivates the object, so OnDisable is
 * where the buttons, scales and pending flag return to their starting state for the next opening.
 */
#include "game/modes/EventPop.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/PackageManager.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/SDKManager.h"
#include "game/modes/Eventt.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

void Shown(const engine::Handle<engine::GameObject>& h, bool shown) {
    if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}

// Grows the object to full size from whatever scale it has; Reset leaves it at 0 on closing. The
// pop opens with the time scale at 0, hence SetUpdate(true).
void ScaleIn(const engine::Handle<engine::GameObject>& h, float delay) {
    engine::GameObject* go = h.Get();
    if (!go) return;
    engine::Tweens::DoScale(go->GetTransform(), 1.0f, 0.3f).SetDelay(delay).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void ClickSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

void EventPop::OnEnable() {
    engine::Time::SetTimeScale(0.0f);
    Shown(package, type == 1);
    Shown(earnings, type == 2);
    RandomBtn();
    Show();
}

// Hiding the free buttons here keeps a guided opening from leaking into the next ordinary one,
// since RandomBtn does not touch them.
void EventPop::OnDisable() {
    Shown(package, false);
    Shown(earnings, false);
    Shown(free_package, false);
    Shown(free_earning, false);
    Reset();
    pending_ = false;
}

// Nothing is drawn at random: the star buttons are hidden and the video buttons shown on every
// opening.
void EventPop::RandomBtn() {
    Shown(starbtn_package, false);
    Shown(starbtn_earnings, false);
    Shown(adbtn_package, true);
    Shown(adbtn_earnings, true);
}

void EventPop::Show() {
    ScaleIn(package, 0.0f);
    ScaleIn(earnings, 0.1f);
    ScaleIn(back, 0.2f);
}

void EventPop::Reset() {
    for (const auto* h : {&back, &package, &earnings})
        if (engine::GameObject* go = h->Get()) {
            // A tween still running would scale the object up again after the reset.
            engine::Tweens::Kill(go->GetTransform());
            go->GetTransform()->SetLocalScale(glm::vec3(0.0f));
        }
}

void EventPop::OnBackBtn() {
    GetGameObject()->SetActive(false);
    if (Eventt* ufo = Eventt::Instance()) ufo->DelayMove();
    engine::Time::SetTimeScale(1.0f);
}

void EventPop::OnAdBtn_Package() { Claim(1); }
void EventPop::OnAdBtn_Earning() { Claim(2); }

void EventPop::Claim(int offer) {
    ClickSound();
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk || pending_) return;  // one video at a time: a second press pays nothing more
    // Raised before the request, so even an immediate answer finds it set.
    pending_ = true;
    engine::Handle<EventPop> self(this);
    sdk->ShowADS(kVideoPlacement, [self, offer](bool ok) {
        EventPop* pop = self.Get();
        // An answer after the pop has closed (or its scene is gone) pays nothing.
        if (!pop || !pop->pending_ || !pop->GetGameObject()->IsActiveInHierarchy()) return;
        // Cleared before the result is looked at: after a failed video the pop stays open and the
        // offer can be pressed again.
        pop->pending_ = false;
        if (!ok) return;
        AchievementSystem::AddCurTaskNum(0, 1);
        if (offer == 1) {
            if (PackageManager* packages = PackageManager::Instance()) packages->GenerateByEvent();
        } else if (SunFlower* flower = SunFlower::Instance()) {
            flower->StartCoin5X();
        }
        // Closing comes after the payout; it also books the next UFO pass through DelayMove and
        // restarts game time.
        pop->OnBackBtn();
    });
}

void EventPop::OnFreeBtn_Package() {
    ClickSound();
    if (PackageManager* packages = PackageManager::Instance()) packages->GenerateByEvent();
    GetGameObject()->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

void EventPop::Describe(nlohmann::json& out) const {
    out["type"] = type;
    out["pending"] = pending_;
}

}  // namespace bulwark
