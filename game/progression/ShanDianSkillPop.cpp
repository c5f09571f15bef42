/*
 * Freezes the game behind a panel that tells the charge maximum, and lets it run again on closing.
 * `Show` and `Close` share `showing_`, which changes as soon as either is called: it tells the
 * state asked for, not whether the panel still moves. The scale tweens use `SetUpdate(true)` to
 * run in real time, since the time scale is 0 while the panel opens.
 */
#include "game/progression/ShanDianSkillPop.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"
#include "game/progression/SelectBuffPop.h"

#include <nlohmann/json.hpp>

namespace bulwark {

ShanDianSkillPop* ShanDianSkillPop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShanDianSkillPop>() : nullptr;
}

void ShanDianSkillPop::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    if (!audioSource) {
        engine::AudioSource* own = GetGameObject()->GetComponent<engine::AudioSource>();
        audioSource = own ? own : GetGameObject()->AddComponent<engine::AudioSource>();
    }
    // When `Show` ran first, the panel is already opening, and a scale of 0 set now would disturb
    // it.
    if (!showing_)
        if (engine::GameObject* panel = child.Get()) panel->GetTransform()->SetLocalScale(glm::vec3(0.0f));
}

void ShanDianSkillPop::OnDestroy() {
    if (engine::GameObject* panel = child.Get()) engine::Tweens::Kill(panel->GetTransform());
}

void ShanDianSkillPop::Show() {
    // The pop rests inactive, so it may be shown before its creation step has run.
    if (!audioSource) {
        engine::AudioSource* own = GetGameObject()->GetComponent<engine::AudioSource>();
        audioSource = own ? own : GetGameObject()->AddComponent<engine::AudioSource>();
    }
    if (engine::AudioSource* source = audioSource.Get()) {
        source->SetClip(elect);
        if (GamePrefs::GetInt(RecorderKey::audioSwitch) != 0) source->Play();
    }
    engine::Time::SetTimeScale(0.0f);
    GetGameObject()->SetActive(true);
    // On a reopening during the shrink `showing_` is already false, so the shrink is killed and
    // the panel grows from the scale it had reached.
    if (!showing_)
        if (engine::GameObject* panel = child.Get()) {
            engine::Transform* t = panel->GetTransform();
            engine::Tweens::Kill(t);
            engine::Tweens::DoScale(t, kOpenScale, kSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
        }
    showing_ = true;
    // The cast drops the fraction of the buff: a buff value of 1.9 gives 2 + 1 = 3.
    const int maximum = 2 + static_cast<int>(SelectBuffPop::GetBuffValue(SelectBuffPop::kLightningCharges));
    if (UIText* text = des.Get()) text->SetFormat("SkillThunderDec", {std::to_string(maximum)});
}

void ShanDianSkillPop::Close() {
    if (!showing_) return;  // a second close while it shrinks changes nothing
    showing_ = false;
    if (engine::AudioSource* source = audioSource.Get()) source->Pause();
    engine::Time::SetTimeScale(1.0f);
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    engine::Handle<ShanDianSkillPop> self(this);
    // Runs after the shrink, by which time the pop may be destroyed or shown again: the handle
    // covers the first case, `showing_` the second.
    auto hide = [self] {
        if (self && !self->showing_) self->GetGameObject()->SetActive(false);
    };
    engine::GameObject* panel = child.Get();
    // With no panel there is no tween to wait for, so the pop hides at once.
    if (!panel) {
        hide();
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(hide);
}

void ShanDianSkillPop::Describe(nlohmann::json& out) const { out["shanDianSkillPop"] = {{"showing", showing_}}; }

}  // namespace bulwark
