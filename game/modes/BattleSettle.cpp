/*
 * Shows the battle's result and pays it in two steps. OnEnable counts starInt against the daily
 * cap, sets it to zero when the cap is passed, and fills the labels; OnSureBtn then pays whatever
 * starInt still holds and adds integralInt to the saved integral. Both fields have to be set
 * before the object is activated, and each activation counts the stars again.
 */
#include "game/modes/BattleSettle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/modes/Battle.h"
#include "game/modes/PKSlider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace bulwark {

namespace {

bool SystemChinese() {
    const auto* app = engine::Engine::Current()->Find<engine::Application>();
    const engine::SystemLanguage language = app ? app->systemLanguage : engine::SystemLanguage::English;
    return language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
}

}  // namespace

// The count is saved even when the reward is refused, and the reward is paid whole or not at all:
// 45 + 5 = 50 is still paid, while 48 + 3 = 51 is not, and 51 is stored.
bool BattleSettle::CountAgainstDay(int stars) {
    const std::int64_t day = std::int64_t(GamePrefs::GetInt(RecorderKey::BattleStar)) + stars;
    GamePrefs::SetInt(RecorderKey::BattleStar, static_cast<int>(std::clamp<std::int64_t>(day, 0, 1000000)));
    return day > kDailyCap;
}

void BattleSettle::OnEnable() {
    if (CountAgainstDay(starInt)) {
        if (engine::Text* t = rewardText.Get()) t->text = SystemChinese() ? "奖励已达上限" : "Today's reward is full";
        starInt = 0;
    } else if (engine::Text* t = rewardText.Get()) {
        t->text = "+" + std::to_string(starInt);
    }
    // A change of zero counts as a loss and is shown as 0; negative numbers bring their own sign.
    const bool win = integralInt > 0;
    if (engine::Text* t = integralText.Get()) t->text = win ? "+" + std::to_string(integralInt) : std::to_string(integralInt);
    if (engine::Transform* w = GetTransform()->Find("win")) w->GetGameObject()->SetActive(win);
    if (engine::Transform* f = GetTransform()->Find("fail")) f->GetGameObject()->SetActive(!win);
    GetTransform()->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(GetTransform(), 1.0f, 0.3f);
    if (Battle* battle = Battle::Instance())
        if (engine::GameObject* area = battle->aimArea.Get()) area->SetActive(false);
    // The saved integral changes only on confirm, so the change is added here to report the total
    // after the battle.
    if (TTADManager* ads = TTADManager::Instance())
        ads->Battle(std::to_string(GamePrefs::GetInt(RecorderKey::maxFortLv)),
                    std::to_string(GamePrefs::GetInt(RecorderKey::PlayerIntegral) + integralInt), win ? "win" : "fail");
}

void BattleSettle::OnSureBtn() {
    if (!GetGameObject()->IsActiveSelf()) return;  // one confirm pays once
    if (engine::GameObject* m = mask.Get()) m->SetActive(true);
    // Deactivated before paying, so a second press stops at the check above.
    GetGameObject()->SetActive(false);
    if (starInt > 0)
        if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(starInt);
    // Summed in 64 bits, so the clamp sees the true total and not an overflowed int.
    const std::int64_t integral = std::int64_t(GamePrefs::GetInt(RecorderKey::PlayerIntegral)) + integralInt;
    GamePrefs::SetInt(RecorderKey::PlayerIntegral,
                      static_cast<int>(std::clamp<std::int64_t>(integral, -Battle::kIntegralLimit, Battle::kIntegralLimit)));
    if (PKSlider* bars = PKSlider::Instance()) bars->BowGettingColor();
}

void BattleSettle::Describe(nlohmann::json& out) const {
    out["starInt"] = starInt;
    out["integralInt"] = integralInt;
    const engine::Text* reward = rewardText.Get();
    out["rewardText"] = reward ? reward->text : "";
}

}  // namespace bulwark
