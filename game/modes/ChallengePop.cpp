/*
 * Opens and closes the bonus panel while the game stands still, and fills in the current and next
 * attack bonus. `OpenChallenge` stops game time and `CloseChallenge` restores it once the panel
 * has shrunk. Both tweens use `SetUpdate(true)` to run on real time; on game time they would never
 * move at time scale 0. `Start` must run before `UpdateUI`, because it fills the percentages that
 * the texts read.
 */
#include "game/modes/ChallengePop.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Challenge.h"
#include "game/modes/ChallengeSlider.h"

namespace bulwark {

bool ChallengePop::SystemChinese() {
    const auto language = engine::Engine::Current()->Get<engine::Application>().systemLanguage;
    return language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
}

void ChallengePop::Start() {
    addtion = ChallengeSlider::kBonusPercent;
    if (GamePrefs::GetInt(RecorderKey::maxFortLv) <= 9) GetGameObject()->SetActive(false);
}

void ChallengePop::OpenChallenge() {
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* m = mask.Get()) m->SetActive(true);
    if (engine::GameObject* panel = challenge.Get()) {
        panel->SetActive(true);
        // In from nothing to the scale the panel rests at (1.5 after the first close).
        engine::Transform* t = panel->GetTransform();
        const glm::vec3 rest = t->GetLocalScale();
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::DoScale(t, rest, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    UpdateUI();
}

void ChallengePop::CloseChallenge() {
    engine::GameObject* panel = challenge.Get();
    engine::Handle<ChallengePop> self(this);
    // Used by both ways out, so that time resumes even without a panel to animate. The time scale
    // is restored before the handle is checked: if the pop is destroyed during the tween, the game
    // must not stay frozen.
    auto done = [self] {
        engine::Time::SetTimeScale(1.0f);
        ChallengePop* pop = self.Get();
        if (!pop) return;
        if (engine::GameObject* p = pop->challenge.Get()) {
            p->SetActive(false);
            p->GetTransform()->SetLocalScale(glm::vec3(1.5f));
        }
        if (engine::GameObject* m = pop->mask.Get()) m->SetActive(false);
    };
    if (!panel) {
        done();
        return;
    }
    engine::Tweens::DoScale(panel->GetTransform(), 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(done);
}

// Level 13 is stage 1 and gives 160% now and 260% next. Levels 49 to 60 are the last stage, so the
// next bonus reads MAX; elsewhere `min` keeps the index inside the five entries.
void ChallengePop::BonusTexts(int a, bool chinese, const std::array<int, 5>& addtion, std::string& cur, std::string& next) {
    const int stage = ChallengeSlider::StageOf(a);
    cur = std::string(chinese ? "机甲攻击加成:" : "Current Attack Bonus:") + std::to_string(addtion[static_cast<std::size_t>(stage)]) + "%";
    if (a >= 49 && a <= 60) next = chinese ? "下一阶段加成:MAX" : "Next Attack Bonus:MAX";
    else next = std::string(chinese ? "下一阶段加成:" : "Next Attack Bonus:") + std::to_string(addtion[static_cast<std::size_t>(std::min(stage + 1, 4))]) + "%";
}

void ChallengePop::UpdateUI() {
    const int a = Challenge::MaxUnLockLv();
    // Progress inside the stage, in twelfths: level 1 gives 0, level 12 gives 11/12, and level 13
    // starts the next stage empty again.
    if (engine::Image* fill = slider.Get()) fill->fillAmount = static_cast<float>((a - 1) % 12) / 12.0f;
    std::string cur;
    std::string next;
    BonusTexts(a, SystemChinese(), addtion, cur, next);
    if (engine::Text* t = curX.Get()) t->text = cur;
    if (engine::Text* t = nextX.Get()) t->text = next;
}

}  // namespace bulwark
