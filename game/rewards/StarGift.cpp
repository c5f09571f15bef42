#include "game/rewards/StarGift.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/rewards/OfflineReward.h"

#include <nlohmann/json.hpp>

#include <string>

namespace bulwark {

namespace {

// Raised after any ladder paid, so that every ladder on screen shows the new state.
engine::Signal<>& LadderChanged() {
    static engine::Signal<> changed;
    return changed;
}

bool InLadder(int level) { return level >= 1 && level <= static_cast<int>(StarGift::kLadder.size()); }

}  // namespace

std::string StarGift::FinishedLabel() {
    engine::SystemLanguage language = engine::SystemLanguage::English;
    if (engine::Engine* e = engine::Engine::Current()) language = e->Get<engine::Application>().systemLanguage;
    const bool chinese = language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
    return chinese ? "已领取" : "RECEIVED";
}

void StarGift::Subscribe() {
    engine::Handle<StarGift> self(this);
    auto reread = [self] {
        if (StarGift* g = self.Get()) g->InitUI();
    };
    // The daily reset runs a frame after the scene starts, after this ladder first read the
    // keys: the day's new ladder shows on the same load.
    if (!reset_.IsConnected())
        if (OfflineReward* daily = OfflineReward::Instance()) reset_ = daily->dailyReset.Connect(reread);
    if (!changed_.IsConnected()) changed_ = LadderChanged().Connect(reread);
}

void StarGift::OnEnable() {
    Subscribe();
    InitUI();
}

void StarGift::OnDisable() {
    reset_.Reset();
    changed_.Reset();
}

void StarGift::Start() {
    Subscribe();  // the daily routine's owner may wake after this ladder was first enabled
    InitUI();
}

void StarGift::ShowStep(int level, int count) {
    if (InLadder(level)) {
        const Step& step = kLadder[static_cast<std::size_t>(level - 1)];
        if (engine::Text* t = rewardText.Get()) t->text = "+" + std::to_string(step.reward);
        if (engine::Text* t = persent.Get()) t->text = std::to_string(count) + "/" + std::to_string(step.need);
        if (engine::Button* b = adBtn.Get()) b->SetInteractable(true);
        return;
    }
    if (engine::Text* t = rewardText.Get()) t->text = "+" + std::to_string(kLadder.back().reward);
    if (engine::Text* t = persent.Get()) t->text = FinishedLabel();
    if (engine::Button* b = adBtn.Get()) b->SetInteractable(false);
}

void StarGift::InitUI() {
    giftLevel = GamePrefs::GetInt(RecorderKey::giftLevel);
    ShowStep(giftLevel, GamePrefs::GetInt(RecorderKey::adViewNumber));
}

void StarGift::OnAdBtn() {
    // A finished ladder offers nothing (its button is off; a stale press does nothing).
    if (!InLadder(GamePrefs::GetInt(RecorderKey::giftLevel))) return;
    engine::Handle<StarGift> self(this);
    TTADManager::RequestVideo(*this, kOffer, [self] {
        if (StarGift* g = self.Get()) g->OnBtn();
    });
}

void StarGift::OnBtn() {
    // The keys, not this ladder's copy: another ladder (or the daily reset) may have moved them
    // while the video played.
    giftLevel = GamePrefs::GetInt(RecorderKey::giftLevel);
    if (!InLadder(giftLevel)) {
        ShowStep(giftLevel, 0);
        return;  // a finished ladder pays nothing more
    }
    const Step& step = kLadder[static_cast<std::size_t>(giftLevel - 1)];
    int count = GamePrefs::GetInt(RecorderKey::adViewNumber) + 1;
    GamePrefs::SetInt(RecorderKey::adViewNumber, count);
    if (FlyDiamond* fly = FlyDiamond::Instance())
        if (engine::GameObject* from = generatePos.Get()) fly->IAP_Star(from->GetTransform());
    if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(step.reward);
    if (count >= step.need) {
        count = 0;
        GamePrefs::SetInt(RecorderKey::adViewNumber, 0);
        ++giftLevel;
        GamePrefs::SetInt(RecorderKey::giftLevel, giftLevel);
    }
    ShowStep(giftLevel, count);
    LadderChanged().Emit();
}

void StarGift::RewardBasedVideo_OnAdClosed() {
    if (adreward) OnBtn();
}

void StarGift::Describe(nlohmann::json& out) const {
    out["starGift"] = {{"giftLevel", giftLevel},
                       {"rewardText", rewardText ? rewardText->text : std::string()},
                       {"persent", persent ? persent->text : std::string()},
                       {"adBtn", adBtn ? adBtn->GetInteractableSelf() : false}};
}

}  // namespace bulwark
