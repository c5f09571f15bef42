/*
 * Feeds the gold and diamond texts from their currencies and opens the store page from the bar.
 * Awake registers the bar and loads the achievement table, which Start then works with before it
 * subscribes two label callbacks; the subscriptions are held in members of the bar. Opening goes
 * through the page's StorePage component when it has one, and otherwise through a plain pause,
 * count and scale-up done here.
 */
#include "game/foundation/Topbar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/StorePage.h"
#include "game/modes/Battle.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace bulwark {

Topbar* Topbar::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Topbar>() : nullptr;
}

void Topbar::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    engine::LogLine(engine::LogLevel::Info) << "初始化成就xml表";
    AchievementSystem::InitAchieveXml();
}

void Topbar::Start() {
    AchievementSystem::WriteXml();
    if (Battle* battle = Battle::Instance()) battle->CheckAchievement();
    if (!storePop)
        if (engine::Scene* scene = GetGameObject()->GetScene())
            if (engine::GameObject* canvas = scene->Find("Canvas"))
                if (engine::Transform* page = canvas->GetTransform()->Find(kStorePageName)) storePop = page->GetGameObject();
    // The callback captures a copy of the handle rather than the bar, and checks it at each write,
    // so a destroyed text is skipped.
    engine::Handle<engine::Text> goldText = curGoldTxt;
    if (Gold* gold = Gold::Instance())
        gold_ = gold->AddLabel(Gold::LabelForm::Plain, [goldText](const std::string& s) {
            if (auto* t = goldText.Get()) t->text = s;
        });
    engine::Handle<engine::Text> diamondText = curDiamondTxt;
    // The diamond's other labels are only written while a primary one exists, and the main
    // screen has no other: the bar's text stands as the primary, in the display form.
    if (Diamond* diamond = Diamond::Instance())
        diamond_ = diamond->AddLabel(Diamond::LabelRole::Primary, [diamondText](const std::string& s) {
            // Stays 0 when the string doesn't start with a number, since from_chars leaves its
            // target alone on failure.
            int balance = 0;
            std::from_chars(s.data(), s.data() + s.size(), balance);
            if (auto* t = diamondText.Get()) t->text = Diamond::LabelText(balance, Diamond::LabelRole::Display);
        });
}

void Topbar::OnDestroy() {
    // The opening tween runs on the page's transform, not on the bar's own.
    if (engine::GameObject* page = storePop.Get()) engine::Tweens::Kill(page->GetTransform());
}

void Topbar::OpenStorePop() {
    // The store page's own opener counts it once and guards its tweens.
    if (engine::GameObject* page = storePop.Get())
        if (auto* store = page->GetComponent<StorePage>()) {
            store->Open();
            return;
        }
    // Reached when there is no page or it has no StorePage component; the click sounds even if
    // nothing opens.
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    engine::GameObject* page = storePop.Get();
    // Without a store page nothing opens; an open page is not counted again.
    if (!page || page->IsActiveSelf()) return;
    engine::Time::SetTimeScale(0.0f);
    Gold::ChangePopCount(1);
    page->SetActive(true);
    engine::Transform* t = page->GetTransform();
    // An older scale tween must go first, or it would overwrite the zero scale set next.
    engine::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(0.0f));
    // Real-time update is needed because the time scale was just set to 0; on game time the page
    // would stay at scale 0.
    engine::Tweens::DoScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void Topbar::Describe(nlohmann::json& out) const {
    out["topbar"] = {{"gold", curGoldTxt ? curGoldTxt->text : std::string()},
                     {"diamond", curDiamondTxt ? curDiamondTxt->text : std::string()},
                     {"achieveRows", AchievementSystem::achieveDatas().size()},
                     {"hasStorePage", static_cast<bool>(storePop)}};
}

}  // namespace bulwark
