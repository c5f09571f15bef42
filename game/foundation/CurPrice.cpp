/*
 * Mirrors two currency balances as text and opens the store page. The labels registered in Start
 * receive each text, cache it and pass it to the optional display hooks. Both opening methods stop
 * game time before they share ShowStore.
 */
#include "game/foundation/CurPrice.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"

#include <nlohmann/json.hpp>

namespace bulwark {

void CurPrice::Start() {
    if (Gold* gold = Gold::Instance())
        goldLabel_ = gold->AddLabel(Gold::LabelForm::Plain, [this](const std::string& text) {
            // Cached before the hook is tried, so the getters and Describe have the text even with
            // no display attached.
            curGoldTxt = text;
            if (showGold) showGold(text);
        });
    if (Diamond* diamond = Diamond::Instance())
        diamondLabel_ = diamond->AddLabel(Diamond::LabelRole::Display, [this](const std::string& text) {
            curDiamondTxt = text;
            if (showDiamond) showDiamond(text);
        });
}

void CurPrice::ShowStore() {
    engine::GameObject* store = storePop.Get();
    if (!store) return;
    store->SetActive(true);
    engine::Transform* t = store->GetTransform();
    t->SetLocalScale(glm::vec3(0.0f));
    // SetUpdate(true) runs the tween on real time; with the time scale at 0 the page would
    // otherwise stay at zero size.
    engine::Tweens::DoScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void CurPrice::OpenStorePop() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (engine::GameObject* page = pageRoot.Get()) page->SetActive(false);
    engine::Time::SetTimeScale(0.0f);
    ShowStore();
}

void CurPrice::MenuOpenStorePop() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    if (closeMenu) closeMenu();
    engine::Time::SetTimeScale(0.0f);
    Gold::ChangePopCount(1);
    ShowStore();
}

void CurPrice::Describe(nlohmann::json& out) const {
    out["curPrice"] = {{"gold", curGoldTxt}, {"diamond", curDiamondTxt}};
}

}  // namespace bulwark
