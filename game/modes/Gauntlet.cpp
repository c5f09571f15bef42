/*
 * Times the invitation button and runs the invitation pop. DelayShowBtn books ShowBtn; pressing
 * the button leads to OpenGauntlet, which stops game time and draws an opponent, and both answers
 * go through ClosePop, which starts time again. The open_ flag ties these together: it blocks a
 * second opening and makes answers to a closed pop do nothing.
 */
#include "game/modes/Gauntlet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Battle.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

namespace bulwark {

Gauntlet* Gauntlet::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Gauntlet>() : nullptr;
}

void Gauntlet::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Gauntlet::Start() { DelayShowBtn(static_cast<int>(kFirstSeconds)); }

void Gauntlet::DelayShowBtn(int time) {
    CancelInvoke("ShowBtn");
    engine::Handle<Gauntlet> self(this);
    Invoke("ShowBtn", static_cast<float>(time), [self] {
        if (Gauntlet* g = self.Get()) g->ShowBtn();
    });
}

// A moment that falls during a battle or an open pop is dropped, not postponed; the button then
// needs a new DelayShowBtn.
void Gauntlet::ShowBtn() {
    if (Battle::IsBattling() || open_) return;
    if (engine::GameObject* button = gauntletBtn.Get()) button->SetActive(true);
}

std::string Gauntlet::InvitationText(const std::string& name, bool chinese) {
    const std::string shown = Battle::ShownName(name);
    if (chinese) return "你收到来自<color=#2BF8FE>" + shown + "</color>的挑战书，是否接受挑战!";
    return "Receive a Battle Invitation from <color=#2BF8FE>" + shown + "</color>, accept or reject ?";
}

// The pop grows from 0 while game time stands still, which is why its tween has SetUpdate(true).
void Gauntlet::OpenGauntlet() {
    engine::GameObject* pop = gauntletPop.Get();
    if (!pop || open_ || Battle::IsBattling()) return;
    open_ = true;
    engine::Time::SetTimeScale(0.0f);
    pop->SetActive(true);
    pop->GetTransform()->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(pop->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    if (engine::GameObject* button = gauntletBtn.Get()) button->SetActive(false);
    ioNameValue = Battle::RandomName();
    const auto* app = engine::Engine::Current()->Find<engine::Application>();
    // Without an Application the text falls back to English, as it does for a language other than
    // the two Chinese values.
    const engine::SystemLanguage language = app ? app->systemLanguage : engine::SystemLanguage::English;
    const bool chinese = language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
    if (engine::Text* text = content.Get()) text->text = InvitationText(ioNameValue, chinese);
    // Opening the pop is enough to complete the battle hint; the answer does not matter.
    if (GuideManager* guide = GuideManager::Instance(); guide && guide->battleGuiding) {
        GamePrefs::SetInt(RecorderKey::BattleGuide, 1);
        guide->StopBattleGuide();
    }
}

// The tween is killed before the scale is zeroed, so closing within the 0.3 s opening cannot leave
// it growing.
void Gauntlet::ClosePop() {
    open_ = false;
    engine::Time::SetTimeScale(1.0f);
    if (engine::GameObject* pop = gauntletPop.Get()) {
        engine::Tweens::Kill(pop->GetTransform());
        pop->GetTransform()->SetLocalScale(glm::vec3(0.0f));
        pop->SetActive(false);
    }
}

void Gauntlet::OnSureBtn() {
    if (!open_) return;
    // Closed first, so the battle is entered with game time running and open_ already false.
    ClosePop();
    if (Battle* b = Battle::Instance()) b->EnterGauntlet();
    gauntlet = true;
}

void Gauntlet::OnCancelBtn() {
    if (!open_) return;
    ClosePop();
    // The upper bound is exclusive, so the wait is 250 to 349 s.
    DelayShowBtn(engine::Engine::Current()->GetRandom().Range(250, 350));
    const engine::GameObject* entry = battle.Get();
    // Declining plays the unlock animation while the battle entry is inactive or gone.
    if (!(entry && entry->IsActiveSelf()))
        if (engine::GameObject* unlock = battleUnlock.Get()) unlock->SetActive(true);
}

void Gauntlet::Describe(nlohmann::json& out) const {
    const engine::GameObject* button = gauntletBtn.Get();
    out["buttonShown"] = button && button->IsActiveInHierarchy();
    out["popOpen"] = open_;
    out["gauntlet"] = gauntlet;
    out["ioName"] = ioNameValue;
    const engine::Text* text = content.Get();
    out["content"] = text ? text->text : "";
}

}  // namespace bulwark
