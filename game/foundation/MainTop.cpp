/*
 * Handles the main screen's top-row buttons: two pages open and close by scaling a panel, and the
 * other buttons click and hand over to another component. Each page has its own PageState, which a
 * press moves to Opening or Closing and the tween's completion moves on to Open or Closed. The
 * completions test the state first, so one that no longer fits changes nothing. Both pages share
 * the global time scale, 0 from the opening and 1 again once the closing has ended.
 */
#include "game/foundation/MainTop.h"

#include "game/tutorial/GuideController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/Setting.h"
#include "game/progression/Progress.h"
#include "game/progression/RankPop.h"
#include "game/rewards/AchievementPage.h"
#include "game/tutorial/GuideController.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// Length of each grow and shrink, for both pages.
constexpr float kPageSeconds = 0.2f;

}  // namespace

MainTop* MainTop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<MainTop>() : nullptr;
}

void MainTop::Awake() {
    // Needs a running engine; Instance() looks the component up through this registration.
    engine::Engine::Current()->RegisterInstance(this);
    // Below this league the picture keeps its scene colour until OpenAchievePage turns it white.
    if (GamePrefs::GetInt(RecorderKey::league) >= kAchieveLeague)
        if (engine::Image* tip = achieveTip.Get()) tip->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

void MainTop::Start() {
    // The settings page is another unit's; it is found once, here, when the scene has one.
    if (!settingPage)
        if (engine::Scene* scene = GetGameObject()->GetScene())
            if (engine::GameObject* canvas = scene->Find("Canvas"))
                if (engine::Transform* page = canvas->GetTransform()->Find(kSettingPageName))
                    settingPage = page->GetGameObject();
}

void MainTop::OnDestroy() {
    // The panels are objects of their own, so their tweens are stopped here rather than left to
    // run on without this component.
    for (engine::GameObject* go : {settingPage.Get(), achievementPop.Get()})
        if (go) engine::Tweens::Kill(go->GetTransform());
}

void MainTop::OpenSetting() {
    // The settings page's own opener keeps its state, so its close button and this one agree.
    if (Setting* page = Setting::Instance()) {
        // On this path setting_, the mask and the click sound here stay untouched; they serve only
        // a scene without a Setting instance.
        page->OpenSetting();
        return;
    }
    ClickSound();
    // Without a settings page nothing opens, so nothing pauses.
    engine::GameObject* page = settingPage.Get();
    // Closing is let through: a press during the shrink stops that tween and grows the page again
    // from zero.
    if (!page || setting_ == PageState::Opening || setting_ == PageState::Open) return;
    engine::Time::SetTimeScale(0.0f);
    engine::Transform* t = page->GetTransform();
    engine::Tweens::Kill(t);
    page->SetActive(true);
    t->SetLocalScale(glm::vec3(0.0f));
    setting_ = PageState::Opening;
    // The completion may come after this component is gone, so it holds a handle and tests it
    // instead of keeping a bare pointer.
    engine::Handle<MainTop> self(this);
    // SetUpdate(true) lets the tween run while the time scale is 0; on scaled time it would never
    // finish and the state would stay at Opening.
    engine::Tweens::DoScale(t, 1.0f, kPageSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete([self] {
        if (self && self->setting_ == PageState::Opening) self->setting_ = PageState::Open;
    });
    engine::Time::SetTimeScale(0.0f);
    if (engine::GameObject* m = mask.Get()) m->SetActive(true);
}

void MainTop::CloseSetting() {
    if (Setting* page = Setting::Instance()) {
        page->CloseSetting();
        return;
    }
    ClickSound();
    engine::GameObject* page = settingPage.Get();
    // Opening is let through, so a page still growing can be closed; it shrinks from whatever
    // scale it has reached.
    if (!page || setting_ == PageState::Closing || setting_ == PageState::Closed) return;
    engine::Transform* t = page->GetTransform();
    engine::Tweens::Kill(t);
    setting_ = PageState::Closing;
    engine::Handle<MainTop> self(this);
    engine::Tweens::DoScale(t, 0.0f, kPageSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([self] {
        MainTop* top = self.Get();
        if (!top || top->setting_ != PageState::Closing) return;
        top->setting_ = PageState::Closed;
        if (engine::GameObject* p = top->settingPage.Get()) {
            // Back to full size before hiding, so the page isn't left at scale zero for whoever
            // shows it next.
            p->GetTransform()->SetLocalScale(glm::vec3(1.0f));
            p->SetActive(false);
        }
        if (engine::GameObject* m = top->mask.Get()) m->SetActive(false);
        // The game resumes only after the shrink, and not at all from a closing that was overtaken
        // by a new opening.
        engine::Time::SetTimeScale(1.0f);
    });
}

void MainTop::OpenPlayerIfo() {
    ClickSound();
    if (Menu3D* page = Menu3D::Instance()) page->OpenMenu();
}

void MainTop::OpenAchievePage() {
    if (achieve_ != PageState::Closed) return;  // a second press while it opens, is open or closes
    if (engine::Image* tip = achieveTip.Get()) tip->color = {1.0f, 1.0f, 1.0f, 1.0f};
    ClickSound();
    engine::Time::SetTimeScale(0.0f);
    // Paired with the -1 at the end of the closing; the state tests on both sides keep the two in
    // balance.
    Gold::ChangePopCount(1);
    achieve_ = PageState::Opening;
    if (AchievementPage* page = achievementPage.Get()) page->GetGameObject()->SetActive(true);
    if (engine::GameObject* bg = achieveBG.Get()) bg->SetActive(true);
    engine::Handle<MainTop> self(this);
    auto opened = [self] {
        if (self && self->achieve_ == PageState::Opening) self->achieve_ = PageState::Open;
    };
    engine::GameObject* panel = achievementPop.Get();
    // Without a panel there is no tween to report back, so the state moves to Open at once;
    // otherwise CloseAchievePage would refuse and the pause would never end.
    if (!panel) {
        opened();
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::DoScale(t, 1.0f, kPageSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true).OnComplete(opened);
}

void MainTop::CloseAchievePage() {
    if (achieve_ != PageState::Open) return;  // only a fully open page closes, and only once
    ClickSound();
    achieve_ = PageState::Closing;
    engine::Handle<MainTop> self(this);
    auto closed = [self] {
        MainTop* top = self.Get();
        if (!top || top->achieve_ != PageState::Closing) return;
        top->achieve_ = PageState::Closed;
        Gold::ChangePopCount(-1);
        engine::Time::SetTimeScale(1.0f);
        if (AchievementPage* page = top->achievementPage.Get()) page->GetGameObject()->SetActive(false);
        if (engine::GameObject* panel = top->achievementPop.Get()) panel->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        // Opened by the promotion to league 6: the level bars swap now.
        if (Progress* bar = Progress::Instance(); bar && bar->SliderMove) {
            // Cleared before the swap, so one request gives one swap and later closings skip it.
            bar->SliderMove = false;
            RankPop::LevelBarSwap();
        }
    };
    UnlockCheckInPop();  // at once, not after the panel has shrunk
    engine::GameObject* panel = achievementPop.Get();
    if (!panel) {
        closed();
        return;
    }
    engine::Transform* t = panel->GetTransform();
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kPageSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(closed);
}

void MainTop::UnlockCheckInPop() {
    // The first close of the achievements page unlocks its button with the fly-in.
    GuideController* guide = GuideController::Instance();
    // Both tests are needed to tell a stored 0 from no entry at all; a missing entry or another
    // value starts no effect.
    if (guide && GuideController::IsHasKey(BtnLimitType::Achievement) &&
        GuideController::GetValue(BtnLimitType::Achievement) == 0)
        guide->ClosePageEffect(BtnLimitType::Achievement);
}

void MainTop::QuitGame() {
    ClickSound();
    if (SDKManager* sdk = SDKManager::Instance()) sdk->ExitGame();
}

void MainTop::TestBtnClick() {
#if BULWARK_DEVELOPER
    ClickSound();
    if (Diamond* diamond = Diamond::Instance()) diamond->GetDiamond(1000000);
    // Read before the grant, so twice the old balance is added: 500 gets 1000 more and ends at
    // 1500, while the log shows 500.
    const float g = Gold::ReadBalance();
    if (Gold* gold = Gold::Instance()) gold->GetGold(g + g);
    engine::LogLine(engine::LogLevel::Error) << g;
#endif
}

void MainTop::Describe(nlohmann::json& out) const {
    // Indexed by the value of PageState, so the names must keep the enum's order, and a new state
    // needs its name here or the lookup runs past the end.
    static constexpr const char* names[] = {"Closed", "Opening", "Open", "Closing"};
    out["mainTop"] = {{"achievementPage", names[static_cast<int>(achieve_)]},
                      {"settingPage", names[static_cast<int>(setting_)]},
                      {"hasSettingPage", static_cast<bool>(settingPage)}};
}

}  // namespace bulwark
