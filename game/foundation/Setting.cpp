/*
 * Runs the settings page through two flags: both false means closed, showing_ alone means open or
 * opening, and both true means closing. Opening stops game time at once, while closing restores it
 * only when its tween completes. Both directions tween the same transform, so each kills the
 * running tween first.
 */
#include "game/foundation/Setting.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

}  // namespace

Setting* Setting::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Setting>() : nullptr;
}

void Setting::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Setting::OpenSetting() {
    engine::GameObject* page = settingPop.Get();
    // A page that is closing may be opened again; it then restarts from scale 0.
    if (!page || (showing_ && !closing_)) return;
    ClickSound();
    engine::GameObject* scaled = panel ? panel.Get() : page;
    engine::Transform* t = scaled->GetTransform();
    engine::Tweens::Kill(t);
    showing_ = true;
    closing_ = false;
    page->SetActive(true);
    t->SetLocalScale(glm::vec3(0.0f));
    // SetUpdate(true) is needed because the time scale drops to 0 on the next line, which would
    // freeze a tween on game time.
    engine::Tweens::DoScale(t, 1.0f, kTweenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* m = mask.Get()) m->SetActive(true);
}

void Setting::CloseSetting() {
    engine::GameObject* page = settingPop.Get();
    if (!page || !showing_ || closing_) return;
    ClickSound();
    engine::GameObject* scaled = panel ? panel.Get() : page;
    engine::Transform* t = scaled->GetTransform();
    engine::Tweens::Kill(t);
    closing_ = true;
    // The callback holds a handle instead of `this`, so it can tell when the component is gone by
    // the time the tween ends.
    engine::Handle<Setting> self(this);
    engine::Tweens::DoScale(t, 0.0f, kTweenSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([self] {
        Setting* s = self.Get();
        // A reopening clears closing_, and a late completion must not hide the page then.
        if (!s || !s->closing_) return;
        s->closing_ = false;
        s->showing_ = false;
        engine::GameObject* pop = s->settingPop.Get();
        engine::GameObject* scaledPart = s->panel ? s->panel.Get() : pop;
        // Closing left the scale at 0; it goes back to 1 so that the hidden part keeps its normal
        // size.
        if (scaledPart) scaledPart->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        if (pop) pop->SetActive(false);
        engine::Time::SetTimeScale(1.0f);
        if (engine::GameObject* m = s->mask.Get()) m->SetActive(false);
    });
}

}  // namespace bulwark
