/*
 * Drives the lose panel: enabling it marks the barrier as lost, picks the text for the current
 * language and starts a timer. The timer and a tap both close it by deactivating the object, so
 * OnDisable is the one place where the barrier is started afresh. The counter bar fills on real
 * time.
 */
#include "game/progression/GameFaildLanguge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/LanguageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/LanGan.h"
#include "game/foundation/AudioManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace bulwark {

void GameFaildLanguge::OnEnable() {
    if (auto* barrier = LanGan::Instance()) {
        barrier->isNextLevelStart = true;
        barrier->gameOver = true;
    }
    if (engine::GameObject* holder = Languages.Get()) {
        const int shown = static_cast<int>(LanguageManager::CurLanguageType());
        int i = 0;
        // Children are matched by position, so their order must follow the language enum: value 2
        // shows the third child and hides the others.
        for (engine::Transform* child : holder->GetTransform()->GetChildren()) child->GetGameObject()->SetActive(i++ == shown);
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

// Expects the count before this loss, 0 to 9. For v = 3 the label reads 4/10 at once, while the
// bar starts at 0.3 and Update carries it to 0.4 within a second.
void GameFaildLanguge::SetTimes(int v) {
    fillFrom = static_cast<float>(v) / 10.0f;
    fill = fillFrom;
    fillTime_ = 0.0f;
    number = v + 1;
    if (auto* label = numText.Get()) label->text = std::to_string(number) + "/10";
    if (auto* bar = fillImage.Get()) bar->fillAmount = fill;
}

void GameFaildLanguge::Update() {
    if (fillTime_ >= 1.0f) return;
    // The clamp at 1 makes the bar end exactly one tenth above its start, even after a long frame.
    fillTime_ = std::min(fillTime_ + engine::Time::UnscaledDeltaTime(), 1.0f);
    fill = fillFrom + 0.1f * fillTime_;
    if (auto* bar = fillImage.Get()) bar->fillAmount = fill;
}

void GameFaildLanguge::Describe(nlohmann::json& out) const {
    out["number"] = number;
    out["fill"] = fill;
}

}  // namespace bulwark
