/*
 * Carries one offer from its opening to its payout. A button picks a multiplier, Close stores it
 * and starts the modal pop's closing, and the pop's onClosed hook then runs Closed, which hands
 * the multiplier to the callback left by Refresh.
 */
#include "game/foundation/RadomCoinPop.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/RewardShows.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace bulwark {

RadomCoinPop* RadomCoinPop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<RadomCoinPop>() : nullptr;
}

void RadomCoinPop::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    Hook();
}

// Runs at waking and again at each Open; onClosed is assigned, so repeating it leaves one hook.
// The hook holds a handle instead of this, so a close that outlives the component does nothing.
void RadomCoinPop::Hook() {
    if (!pop) pop = GetGameObject()->GetComponent<ModalPop>();
    if (ModalPop* p = pop.Get()) {
        engine::Handle<RadomCoinPop> self(this);
        p->onClosed = [self] {
            if (RadomCoinPop* me = self.Get()) me->Closed();
        };
    }
}

bool RadomCoinPop::IsShowing() const {
    const ModalPop* p = pop.Get();
    return p && p->IsShowing();
}

void RadomCoinPop::Open() {
    Hook();
    if (ModalPop* p = pop.Get()) p->Open(false);
}

void RadomCoinPop::Refresh(float value, Callback fn) {
    num = value;
    if (engine::Text* text = coinNum.Get()) text->text = Conversion::StringUnit(value);
    callback = std::move(fn);
}

void RadomCoinPop::GetClick() {
    // A claim now would close with 1 while the pending video could still earn 3.
    if (waitingVideo_) return;
    Close(1);
}

void RadomCoinPop::ADClick() {
    if (!IsShowing() || waitingVideo_) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) {
        TipPop::GenerateStarTip(2);
        Close(1);
        return;
    }
    // Set before the request so that an answer given inside ShowADS itself still finds the flag to
    // clear; set afterwards, it would stay true and block both buttons.
    waitingVideo_ = true;
    engine::Handle<RadomCoinPop> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool ok) {
        RadomCoinPop* me = self.Get();
        if (!me) return;
        me->waitingVideo_ = false;
        if (ok) {
            me->Close(3);
        } else {
            TipPop::GenerateStarTip(2);
            me->Close(1);
        }
    });
}

void RadomCoinPop::Close(int times) {
    ModalPop* p = pop.Get();
    if (!p || !p->IsShowing()) return;
    // Stored after the check, so an ignored call leaves the multiplier alone, and before the pop
    // closes, because Closed reads it from the hook.
    closingTimes_ = times;
    p->Close(true);
}

void RadomCoinPop::Closed() {
    // The callback is taken before it runs: it belongs to this opening only.
    Callback fn = std::exchange(callback, {});
    const int times = closingTimes_;
    if (times == 3) RewardShows::Play(RewardMoment::TripleClaim);
    if (fn) fn(times);
}

void RadomCoinPop::Describe(nlohmann::json& out) const {
    out["radomCoinPop"] = {{"num", num}, {"showing", IsShowing()}, {"waitingVideo", waitingVideo_}};
}

}  // namespace bulwark
