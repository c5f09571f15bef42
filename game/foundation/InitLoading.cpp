#include "game/foundation/InitLoading.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/Game.h"
#include "game/foundation/LanguageManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

void InitLoading::Awake() {
    // The first use of the localisation loads its table, so the loading screen is where that happens.
    const LanguageType language = LanguageManager::CurLanguageType();
    title = language == LanguageType::English ? titleEN : language != LanguageType::Chinese ? titleTC : titleCH;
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
    async->allowSceneActivation = false;
    changeScene = true;
    while (!async->isDone) {
        progress = async->progress >= 0.9f ? 1.0f : async->progress;
        co_await engine::NextFrame{};
    }
}

void InitLoading::Update() {
    if (!changeScene || !async) return;
    percentVal = std::min(1.0f, percentVal + (progress - percentVal) * engine::Time::DeltaTime() * kSmoothing);
    ShowOnBar(percentVal);
    if (percentVal >= kSwitchAt) {
        ShowOnBar(1.0f);
        percentVal = 1.0f;
        changeScene = false;
        async->allowSceneActivation = true;
    }
}

void InitLoading::ShowOnBar(float value) { barValue_ = value; }

void InitLoading::Describe(nlohmann::json& out) const {
    out["title"] = title;
    out["percentVal"] = percentVal;
    out["bar"] = barValue_;
    out["changeScene"] = changeScene;
}

}  // namespace bulwark
