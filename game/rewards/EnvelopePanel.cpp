/*
 * Runs two separate timers: a per-frame clock that alternates between waiting with the envelope
 * hidden and counting down with it shown, and a one-off routine that reveals the accelerate panel.
 * Tick drives the clock through _time, time and isCountDown. The static calls reach the registered
 * instance, so other code can restart the wait or ask for the reveal without holding a pointer.
 */
#include "game/rewards/EnvelopePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {
constexpr float kRevealAfterStart = 20.0f;
constexpr float kRevealAfterPromotion = 30.0f;
constexpr float kCountDownEnd = 1.0f;
constexpr int kBuyGuideDone = 2;  // "BuyGuide" once the second fort is bought
}  // namespace

EnvelopePanel* EnvelopePanel::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<EnvelopePanel>() : nullptr;
}

void EnvelopePanel::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    _time = kFirstWait;
    Hide(ToCommentPop.Get());
    Nowleaguint = GamePrefs::GetInt(RecorderKey::league);
    // A guide value of 0 schedules the reveal here, 1 shows the panel in Start, and any other
    // value does neither.
    if (Nowleaguint >= 2 && GamePrefs::GetInt(RecorderKey::AccelerateGuid) == 0) DODelay(kRevealAfterStart);
}

void EnvelopePanel::Start() {
    Hide(envelope.Get());
    if (GamePrefs::GetInt(RecorderKey::AccelerateGuid) == 1)
        if (engine::GameObject* go = AccleratePanel.Get()) go->SetActive(true);
    if (!MergeFigher)
        if (GuideManager* hints = GuideManager::Instance()) MergeFigher = hints->mergeFinger;
}

void EnvelopePanel::Update() { Tick(engine::Time::DeltaTime()); }

void EnvelopePanel::Tick(float dt) {
    // Both early returns freeze the wait and the visible countdown alike, so an envelope already
    // out stays out meanwhile.
    if (GamePrefs::GetInt(RecorderKey::BuyGuide) != kBuyGuideDone) return;
    if (engine::GameObject* finger = MergeFigher.Get(); finger && finger->IsActiveInHierarchy()) return;
    if (_time >= 0.0f) {
        _time -= dt;
        // Crossing zero leaves _time negative, which keeps this block shut until setTime gives it
        // a new wait.
        if (_time <= 0.0f) {
            if (engine::GameObject* go = envelope.Get()) go->SetActive(true);
            time = kShown;
            isCountDown = true;
        }
    }
    if (isCountDown) {
        time -= dt;
        // Counting from 15 to 1 keeps the envelope out for about 14 seconds; with the 30 second
        // wait, a full cycle takes about 44.
        if (time <= kCountDownEnd) {
            setTime(kWait);
            Hide(envelope.Get());
            isCountDown = false;
        }
    }
}

void EnvelopePanel::setTime(float delay) {
    EnvelopePanel* self = Instance();
    if (!self) return;
    self->Hide(self->envelope.Get());
    self->_time = delay;
}

void EnvelopePanel::doDelay() {
    if (EnvelopePanel* self = Instance()) self->DODelay(kRevealAfterPromotion);
}

void EnvelopePanel::ShowToCommentPop() {
    if (EnvelopePanel* self = Instance())
        if (engine::GameObject* go = self->ToCommentPop.Get()) go->SetActive(true);
}

void EnvelopePanel::DODelay(float delay) { StartRoutine(Reveal(delay)); }

engine::Routine EnvelopePanel::Reveal(float delay) {
    co_await engine::WaitSeconds{delay};
    // The handle is resolved after the wait, not before it, so the panel is looked up as it stands
    // then.
    if (engine::GameObject* go = AccleratePanel.Get()) go->SetActive(true);
}

void EnvelopePanel::Hide(engine::GameObject* go) {
    if (go && go->IsActiveSelf()) go->SetActive(false);
}

void EnvelopePanel::Describe(nlohmann::json& out) const {
    const engine::GameObject* shown = envelope.Get();
    out["envelopePanel"] = {{"_time", _time},
                            {"time", time},
                            {"isCountDown", isCountDown},
                            {"envelope", shown && shown->IsActiveSelf()},
                            {"accelerate", AccleratePanel && AccleratePanel->IsActiveSelf()}};
}

}  // namespace bulwark
