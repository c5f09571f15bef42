/*
 * Shows the re-challenge reward while game time is stopped, and pays it through the progress bar
 * on a single tap. The claim closes the pop and sets time running again.
 */
#include "game/progression/ChallengeReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/Progress.h"

namespace bulwark {

void ChallengeReward::Start() {
    engine::Time::SetTimeScale(0.0f);
    // Used for the label only; the claim pays through Progress and does not read this value.
    const float gold = Progress::ReChallengeGold();
    if (engine::Text* t = awardText.Get()) t->text = "X" + Conversion::StringUnit(gold);
    if (engine::GameObject* panel = bg.Get()) {
        engine::Transform* t = panel->GetTransform();
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

void ChallengeReward::OnAdPressed() {
    if (gone_) return;
    // Set before the payment, so a second tap cannot pay again.
    gone_ = true;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (Progress* bar = Progress::Instance()) bar->GetGold(1.0f);
    engine::Engine::Current()->Destroy(GetGameObject());
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace bulwark
