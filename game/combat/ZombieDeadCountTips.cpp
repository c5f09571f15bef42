/*
 * Drives the on-screen kill total from the data manager's counter event. The saved total is
 * written straight in at the start; after that each new total tweens up from the value on screen,
 * and every step rewrites the text and restarts the pulse. The tweens use three separate targets,
 * so one can be killed without the others: this component for the count, the text for its colour,
 * the text's transform for its scale. Callbacks reach the component through a handle, since they
 * can run after it is gone.
 */
#include "game/combat/ZombieDeadCountTips.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/rewards/BoxawardSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace bulwark {

namespace {

constexpr float kCountSeconds = 0.3f;

// Kills the text's running colour tween first, so the way out to ExtraColor and the way back to
// InitColor never pull against each other.
void SetColor(engine::Text& text, const glm::vec4& to, float seconds) {
    engine::Tweens::Kill(&text);
    engine::Tweens::DoValue<glm::vec4>(
        &text, [](engine::Text& t) { return t.color; }, [](engine::Text& t, const glm::vec4& c) { t.color = c; }, to, seconds)
        .SetUpdate(true);
}

}  // namespace

ZombieDeadCountTips* ZombieDeadCountTips::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ZombieDeadCountTips>() : nullptr;
}

void ZombieDeadCountTips::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void ZombieDeadCountTips::Start() {
    DataManager* data = DataManager::Instance();
    engine::Handle<ZombieDeadCountTips> self(this);
    if (data) {
        // The event has one handler: this counter takes it over.
        data->onDeadZombieValueChanged = [self](int num) {
            if (ZombieDeadCountTips* me = self.Get()) me->OnDeadValueChanged(num);
        };
        // Every change of a counter re-tests the milestones.
        countersChanged_ = data->AddCountersListener([] { BoxawardSystem::Refresh(); });
    }
    // The chest table has to be loaded before CheckBox asks whether a chest can be claimed.
    BoxawardSystem::InitBoxawardXml();
    CheckBox();
    if (engine::Text* text = CountTxt.Get()) {
        if (!sub) sub = text->GetGameObject()->GetComponent<engine::RectTransform>();
        text->color = InitColor;
    }
    const int count = data ? data->deadZombieCount : 0;
    // Also sets `shown_`, so the first kill counts on from the saved total and not from zero.
    Show(static_cast<float>(count));
    Fit(count);
}

void ZombieDeadCountTips::OnDisable() {
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    BoxawardSystem::SaveData();
}

// The width follows the digit count: 99 gives 80, 100 gives 120. An unchanged width returns early
// and leaves both rects alone.
void ZombieDeadCountTips::Fit(int num) {
    engine::RectTransform* s = sub.Get();
    if (!s) return;
    const float w = kDigitWidth * static_cast<float>(std::to_string(num).size());
    if (s->GetSizeDelta().x == w) return;
    s->SetSizeDelta({w, kFrameHeight});
    if (engine::RectTransform* p = parent.Get()) p->SetSizeDelta(s->GetSizeDelta());
}

void ZombieDeadCountTips::Show(float value) {
    shown_ = value;
    // Rounds down, so 12.9 still reads 12 and the new total appears only when the tween arrives.
    if (engine::Text* text = CountTxt.Get()) text->text = std::to_string(static_cast<long long>(std::floor(value)));
}

void ZombieDeadCountTips::OnDeadValueChanged(int num) {
    Fit(num);
    // Compares with the whole number on screen, not the last target: from 10, a total of 14 keeps
    // the colour and 15 changes it.
    changeColor = static_cast<float>(num) - std::floor(shown_) > 4.0f;
    colouring_ = false;
    // A kill during a count-up counts on from what the text shows now.
    engine::Tweens::Kill(this);
    engine::Handle<ZombieDeadCountTips> self(this);
    engine::Tweens::DoFloat(
        [self] { return self ? self->shown_ : 0.0f; },
        [self](float v) {
            if (ZombieDeadCountTips* me = self.Get()) {
                me->Show(v);
                me->Pulse();
            }
        },
        static_cast<float>(num), kCountSeconds, this)
        .SetUpdate(true)
        .OnComplete([self] {
            ZombieDeadCountTips* me = self.Get();
            engine::Text* text = me ? me->CountTxt.Get() : nullptr;
            if (!text) return;
            // Stops the last pulse still growing, so that the shrink is the only tween on the
            // scale.
            engine::Tweens::Kill(text->GetTransform());
            engine::Tweens::DoScale(text->GetTransform(), 1.0f, 0.4f).SetEase(engine::Ease::Linear).SetUpdate(true);
            // Runs whatever `changeColor` says, so the colour also returns when a small count-up
            // has replaced a large one midway.
            SetColor(*text, me->InitColor, 0.2f);
        });
}

void ZombieDeadCountTips::Pulse() {
    engine::Text* text = CountTxt.Get();
    if (!text) return;
    engine::Transform* t = text->GetTransform();
    // One pulse at a time: each step of the count-up starts it again from where it stands.
    engine::Tweens::Kill(t);
    engine::Tween& grow = engine::Tweens::DoScale(t, 1.4f, 0.2f).SetEase(engine::Ease::OutExpo).SetUpdate(true);
    if (changeColor) {
        // Its colour tween is started once a count-up: started again at every step it would
        // never arrive.
        if (!colouring_) SetColor(*text, ExtraColor, 0.1f);
        colouring_ = true;
    } else {
        // In a large jump the count-up's own completion does the shrinking; otherwise each grow
        // carries its own.
        engine::Handle<engine::Text> held(text);
        grow.OnComplete([held] {
            if (engine::Text* tx = held.Get())
                engine::Tweens::DoScale(tx->GetTransform(), 1.0f, 0.4f).SetEase(engine::Ease::Linear).SetUpdate(true);
        });
    }
}

void ZombieDeadCountTips::CheckBox() {
    engine::GameObject* dot = tips.Get();
    if (!dot) return;
    dot->SetActive(false);
    if (BoxawardSystem::AnyClaimable()) dot->SetActive(true);
}

void ZombieDeadCountTips::ShowRedPoint() {
    if (engine::GameObject* dot = tips.Get()) dot->SetActive(true);
}

void ZombieDeadCountTips::Describe(nlohmann::json& out) const {
    const engine::Text* text = CountTxt.Get();
    const engine::RectTransform* frame = parent.Get();
    const engine::GameObject* dot = tips.Get();
    out["killCounter"] = {{"text", text ? text->text : std::string()},
                          {"frameWidth", frame ? frame->GetSizeDelta().x : 0.0f},
                          {"color", text ? std::vector<float>{text->color.r, text->color.g, text->color.b, text->color.a} : std::vector<float>{}},
                          {"redDot", dot && dot->IsActiveSelf()}};
}

}  // namespace bulwark
