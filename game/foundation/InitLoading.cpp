/*
 * Shows a title, then runs a scene load whose progress passes through two loops. The LoadScene
 * routine copies the operation's progress into a field each frame, while Update eases the visible
 * bar towards that field and releases the scene once the bar is nearly full. The changeScene flag
 * links them: the routine raises it when the load exists, and Update lowers it when activation is
 * allowed.
 */
#include "game/foundation/InitLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/foundation/LanguageManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

void InitLoading::Awake() {
    // The first use of the localisation loads its table, so the loading screen is where that happens.
    const LanguageType language = LanguageManager::CurLanguageType();
    shownTitle = language == LanguageType::English ? titleEN : language != LanguageType::Chinese ? titleTC : titleCH;
    engine::GameObject* go = title.Get();
    if (!go) return;
    auto* image = go->GetComponent<engine::Image>();
    auto* pictures = engine::Engine::Current()->Find<engine::TextureLibrary>();
    auto* text = go->GetComponentInChildren<engine::Text>(true);
    if (image && pictures && pictures->HasSprite(shownTitle)) {
        image->sprite = shownTitle;
        image->color = {1.0f, 1.0f, 1.0f, 1.0f};
        // The text is emptied so that it does not show over the picture, which already bears the
        // title.
        if (text) text->text.clear();
    } else if (text) {
        // Without the title pictures (no font to letter them) the title is plain text.
        if (image) image->color = {0.0f, 0.0f, 0.0f, 0.0f};
        text->text = shownTitle == titleEN ? "BULWARK" : shownTitle == titleTC ? "砲台守衛戰" : "炮台守卫战";
    }
}

void InitLoading::OnEnable() {
    // Routines need a live behaviour, so the load begins as the screen comes up, once.
    if (loadStarted_) return;
    loadStarted_ = true;
    StartRoutine(LoadScene(), "LoadScene");
}

engine::Routine InitLoading::LoadScene() {
    co_await engine::WaitSeconds{kWaitSeconds};
    async = engine::Engine::Current()->GetScenes().LoadSceneAsync(kMainScene);
    if (!async) co_return;
    // Activation is held back from the start, otherwise a quick load could switch scenes before
    // the bar has filled.
    async->allowSceneActivation = false;
    changeScene = true;
    while (!async->isDone) {
        // From 0.9 on the load counts as complete. A bar easing towards 0.9 would not reach
        // kSwitchAt, and the scene would stay held.
        progress = async->progress >= 0.9f ? 1.0f : async->progress;
        co_await engine::NextFrame{};
    }
}

void InitLoading::Update() {
    if (!changeScene || !async) return;
    // With the bar at 0.5, progress 1 and a frame of 0.02 s, the step is 0.5 * 0.02 * 1.5 = 0.015,
    // giving 0.515. The cap matters on a frame longer than 2/3 s, where the step would exceed the
    // whole gap.
    percentVal = std::min(1.0f, percentVal + (progress - percentVal) * engine::Time::DeltaTime() * kSmoothing);
    ShowOnBar(percentVal);
    // Easing only approaches its goal, so the bar is snapped to 1 from here on.
    if (percentVal >= kSwitchAt) {
        ShowOnBar(1.0f);
        percentVal = 1.0f;
        changeScene = false;
        async->allowSceneActivation = true;
    }
}

void InitLoading::ShowOnBar(float value) {
    if (engine::Slider* bar = percent.Get()) bar->SetValue(value);
}

float InitLoading::GetBarValue() const {
    const engine::Slider* bar = percent.Get();
    return bar ? bar->GetValue() : 0.0f;
}

void InitLoading::Describe(nlohmann::json& out) const {
    out["title"] = shownTitle;
    out["percentVal"] = percentVal;
    out["bar"] = GetBarValue();
    out["changeScene"] = changeScene;
}

}  // namespace bulwark
