/*
 * Shows one achievement record as a row and pays its reward when the claim button is pressed. Init
 * stores the record's id and the flight targets, then Show turns the record into text, bar and
 * button state, and SetButton applies that state. GetBtnClick reloads the record from the saved
 * values, pays, saves the new state and redraws or hides the row. The record itself belongs to
 * AchievementSystem and is looked up by id, so the row holds no progress of its own.
 */
#include "game/rewards/AchievementItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/UIText.h"
#include "game/rewards/AchievementPage.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace bulwark {

namespace {

constexpr float kSlideSeconds = 0.6f;
constexpr float kSlideX = -1000.0f;

}  // namespace

// Looked up afresh on each call, since loading the table again clears and refills the rows and
// would leave a kept pointer dangling. Null when no row has this id, as with the initial -1.
AchieveData* AchievementItem::curData() const { return AchievementSystem::Row(itemID); }

void AchievementItem::Init(AchieveData& data, engine::Transform* _goldTarget, engine::Transform* _diamondTarget) {
    goldTarget = _goldTarget ? _goldTarget->GetGameObject() : nullptr;
    diamondTarget = _diamondTarget ? _diamondTarget->GetGameObject() : nullptr;
    // Must be set before Show, which finds its record through it.
    itemID = data.itemID;
    Show();
}

// Works from the record in memory and does not reload it, so callers load first when the saved
// values may differ. The kill task is the exception: its progress is replaced by the lifetime
// counter here, without being saved.
void AchievementItem::Show() {
    AchieveData* data = curData();
    if (!data) return;
    if (data->itemID == AchieveData::kKillTask)
        if (const DataManager* counters = DataManager::Instance()) data->saveData.curtasknum = counters->deadZombieCount;
    const int progress = data->saveData.curtasknum;
    const int steps = static_cast<int>(data->taskSum.size());
    std::string bar;
    int reward = 0;
    if (!data->IsDailyTask()) {
        // After the last claim the level equals the number of steps, one past the end. The clamp
        // keeps the last target on show: with 3 steps and level 3, k is 2. The table loader
        // refuses rows with no steps, so steps - 1 is not negative.
        const int k = std::clamp(data->saveData.curBtnlevel, 0, steps - 1);
        curtaskSum = data->taskSum[static_cast<std::size_t>(k)];
        reward = data->rewardNum[static_cast<std::size_t>(k)];
        // Comes after curtaskSum is set, because the text is built from it.
        TranslateRefresh();
        // With targets 5 and 20 at level 1, progress 12 gives CantGet and 20 gives CanGet. At
        // level 2 with progress 20 no step is left, so it gives Got.
        buyState = progress < curtaskSum                 ? BuyBtnState::CantGet
                   : data->saveData.curBtnlevel < steps ? BuyBtnState::CanGet
                                                         : BuyBtnState::Got;
        bar = std::to_string(progress) + "/" + std::to_string(curtaskSum);
        if (engine::GameObject* c = coinImg.Get()) c->SetActive(false);
        if (engine::GameObject* d = diamondImg.Get()) d->SetActive(true);
    } else {
        if (UIText* t = taskTxt.Get()) t->SetKey(data->itemID == 0 ? "Watch3Ads" : "Kill1000Zombie");
        curtaskSum = data->taskSum[0];
        reward = data->rewardNum[0];
        if (progress < curtaskSum) {
            bar = std::to_string(progress) + "/" + std::to_string(curtaskSum);
            buyState = BuyBtnState::CantGet;
        } else {
            // Progress past the target is shown as the target, so 13 of 10 reads "10/10".
            // Achievement steps show the real count instead.
            bar = std::to_string(curtaskSum) + "/" + std::to_string(curtaskSum);
            buyState = data->saveData.saveCurState == SaveCurState::GOT ? BuyBtnState::Got : BuyBtnState::CanGet;
        }
        const bool gold = data->rewardType == 0;
        if (engine::GameObject* c = coinImg.Get()) c->SetActive(gold);
        if (engine::GameObject* d = diamondImg.Get()) d->SetActive(!gold);
    }
    if (engine::Text* t = rewardNumTxt.Get()) t->text = "x" + std::to_string(reward);
    if (engine::Text* t = slidetext.Get()) t->text = bar;
    // A target of 0 counts as a full bar, which also avoids dividing by zero.
    valueFloat = curtaskSum > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(curtaskSum), 0.0f, 1.0f) : 1.0f;
    if (engine::Image* fill = slideValue.Get()) fill->fillAmount = valueFloat;
    SetButton(buyState);
}

void AchievementItem::SetButton(BuyBtnState state) {
    // A finished row is switched off and the page closes the gap. Nothing in this class switches
    // it on again.
    if (state == BuyBtnState::Got) {
        GetGameObject()->SetActive(false);
        if (AchievementPage* page = AchievementPage::Instance()) page->Layout();
        return;
    }
    const bool can = state == BuyBtnState::CanGet;
    if (engine::GameObject* look = getBtnImg.Get()) look->SetActive(can);
    if (engine::GameObject* look = cantGetImg.Get()) look->SetActive(!can);
    if (engine::Button* b = getBtn.Get()) b->SetInteractable(can);
    // The caption is hidden by scaling it to zero; its object stays active.
    if (engine::GameObject* t = getText.Get()) t->GetTransform()->SetLocalScale(glm::vec3(can ? 1.0f : 0.0f));
}

void AchievementItem::TranslateRefresh() {
    const AchieveData* data = curData();
    if (!data || data->IsDailyTask()) return;
    if (UIText* t = taskTxt.Get()) t->SetFormat("RecruitPlants", {std::to_string(curtaskSum), std::to_string(data->plantLevel)});
}

// Everything is decided from the saved values, not from what the row last showed. A press on a row
// that cannot be claimed only redraws it, with no sound and no payment.
void AchievementItem::GetBtnClick() {
    AchieveData* data = curData();
    if (!data) return;
    data->LoadData();
    if (data->itemID == AchieveData::kKillTask)  // the kill task counts the lifetime kills, as shown
        if (const DataManager* counters = DataManager::Instance()) data->saveData.curtasknum = counters->deadZombieCount;
    // The button is live only while the row can be claimed; the store decides, not the look.
    if (!data->Claimable()) {
        Show();
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    FlyDiamond* fly = FlyDiamond::Instance();
    // Flying rewards start from the row itself when it has no start point.
    engine::Transform* from = generatePos ? generatePos->GetTransform() : GetTransform();
    if (!data->IsDailyTask()) {
        if (engine::RectTransform* rect = bigBG.Get()) {
            engine::Transform* panel = rect->GetTransform();
            // A second claim during the slide would leave two tweens moving the same panel, so the
            // earlier one is ended first. The panel goes out and back in 1.2 s altogether.
            engine::Tweens::Kill(panel);
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::DoLocalMoveX(panel, kSlideX, kSlideSeconds).SetEase(engine::Ease::InOutSine))
                .Append(engine::Tweens::DoLocalMoveX(panel, 0.0f, kSlideSeconds).SetEase(engine::Ease::InOutSine))
                .SetUpdate(true);
        }
        // Read before the save, because it is the index of the reward being paid. A claim at level
        // 1 pays rewardNum[1] and then stores level 2.
        const int level = data->saveData.curBtnlevel;
        if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(data->rewardNum[static_cast<std::size_t>(level)]);
        if (fly && diamondTarget) fly->IAP_Star(from, diamondTarget->GetTransform()->GetPosition());
        data->SaveGetBtnLevel(level + 1);
        data->LoadData();
        // The next step is shown at once, while the panel is still sliding.
        Show();
    } else {
        const int reward = data->rewardNum[0];
        if (data->rewardType == 0) {
            if (Gold* gold = Gold::Instance()) gold->GetGold(static_cast<float>(reward));
            if (fly && goldTarget) fly->IAP_Gold(from, goldTarget->GetTransform()->GetPosition());
        } else {
            if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(reward);
            if (fly && diamondTarget) fly->IAP_Star(from, diamondTarget->GetTransform()->GetPosition());
        }
        // A daily task has a single step, so its claim is recorded as a state and the level stays
        // as it is. The daily reset sets the state back.
        data->SaveGetBtnState(SaveCurState::GOT);
        data->LoadData();
        SetButton(BuyBtnState::Got);
    }
    // Comes after the saves, since the refresh reloads the rows from the saved values.
    AchievementSystem::RefreshRedDot();
}

void AchievementItem::Describe(nlohmann::json& out) const {
    // Indexed by the enum's value, so the order must match BuyBtnState.
    static constexpr const char* names[] = {"CantGet", "CanGet", "Got"};
    const engine::Text* bar = slidetext.Get();
    const UIText* task = taskTxt.Get();
    out["achievementItem"] = {{"itemID", itemID},
                              {"target", curtaskSum},
                              {"state", names[static_cast<int>(buyState)]},
                              {"bar", bar ? bar->text : std::string()},
                              {"task", task ? task->GetText() : std::string()}};
}

}  // namespace bulwark
