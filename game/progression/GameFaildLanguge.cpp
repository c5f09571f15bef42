#include "game/progression/GameFaildLanguge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/LanGan.h"
#include "game/foundation/AudioManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

void GameFaildLanguge::OnEnable() {
    if (auto* barrier = LanGan::Instance()) {
        barrier->isNextLevelStart = true;
        barrier->gameOver = true;
    }
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("Failed");
    StartRoutine(CloseLater(), "CloseLater");
}

void GameFaildLanguge::OnDisable() {
    if (auto* barrier = LanGan::Instance()) barrier->StartInit();
}

engine::Routine GameFaildLanguge::CloseLater() {
    co_await engine::WaitRealtime{kShowSeconds};
    GetGameObject()->SetActive(false);
}

void GameFaildLanguge::OnPointerClick(const engine::PointerEvent&) { GetGameObject()->SetActive(false); }

void GameFaildLanguge::SetTimes(int v) {
    fillFrom = static_cast<float>(v) / 10.0f;
    fill = fillFrom;
    fillTime_ = 0.0f;
    number = v + 1;
}

void GameFaildLanguge::Update() {
    if (fillTime_ >= 1.0f) return;
    fillTime_ = std::min(fillTime_ + engine::Time::UnscaledDeltaTime(), 1.0f);
    fill = fillFrom + 0.1f * fillTime_;
}

void GameFaildLanguge::Describe(nlohmann::json& out) const {
    out["number"] = number;
    out["fill"] = fill;
}

}  // namespace bulwark
