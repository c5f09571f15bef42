/*
 * Runs a seven-day login reward from a popup: it decides whether today's reward is due, waits for
 * a quiet moment to open, pays the reward plain or doubled, and keeps the progress in GamePrefs.
 * Two stored keys carry the state: CheckInDay is the number of days claimed and NewDay says
 * whether today's reward is still open. An opening goes from OnOpenBtn through a waiting routine
 * to Show, which pauses the game; OnCloseBtn resumes it once the panel has shrunk. Both claim
 * buttons meet in Claim, which saves before it pays. A second small component mirrors the red dot
 * elsewhere.
 */
#include "game/rewards/CheckIn.h"
#include "game/rewards/OfflineReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/PackageManager.h"
#include "game/combat/Pepper.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TTADManager.h"
#include "game/progression/RankPop.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/SpeedUpGrant.h"
#include "game/tutorial/GuideController.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {
namespace {

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* g = h.Get();
    return g ? g->GetTransform() : nullptr;
}

void Click() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

// One more check-in in the statistics (the milestone chests re-test theirs).
void CountCheckIn() {
    // With a DataManager the count in memory leads and listeners are told; without one the stored
    // number is raised directly, so the check-in is counted either way.
    if (DataManager* data = DataManager::Instance()) {
        ++data->CheckInCount;
        GamePrefs::SetInt(RecorderKey::CheckInCount, data->CheckInCount);
        data->RaiseCountersChanged();
    } else {
        GamePrefs::SetInt(RecorderKey::CheckInCount, GamePrefs::GetInt(RecorderKey::CheckInCount) + 1);
    }
}

void ShowButton(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetGameObject()->SetActive(shown);
}

void SetClaimsInteractable(CheckIn& c, bool on) {
    if (engine::Button* b = c.claimBtn.Get()) b->SetInteractable(on);
    if (engine::Button* b = c.adBtn.Get()) b->SetInteractable(on);
}

}  // namespace

CheckIn* CheckIn::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<CheckIn>() : nullptr;
}

void CheckIn::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    NeedCheckIn();
}

void CheckIn::Start() {
    // Diamonds by day index. The zeros are days that Pay rewards in another way, so they must keep
    // their places.
    rewards = {5, 0, 0, 0, 5, 0, 30};
    // Once the check-in button is unlocked (after the first guides), a due check-in opens by
    // itself after the network answers; before that it waits for its button.
    if (GuideController::GetValue(BtnLimitType::CheckIn) == 1) CheckNetWork();
}

void CheckIn::OnDestroy() {}

bool CheckIn::IsDue() {
    // An absent key counts as due, so a new player can claim before any daily reset has written
    // NewDay.
    return !GamePrefs::HasKey(RecorderKey::NewDay) || GamePrefs::GetInt(RecorderKey::NewDay) > 0;
}

int CheckIn::ReadCheckInDay() {
    const int stored = GamePrefs::GetInt(RecorderKey::CheckInDay);
    // A stored 9, for example, becomes 7 and is written back, so the warning does not repeat at
    // the next read.
    const int day = std::clamp(stored, 0, kDays);
    if (day != stored) {
        engine::LogLine(engine::LogLevel::Warning) << "check-in: stored day " << stored << " is out of 0.." << kDays
                                                   << ", read as " << day;
        GamePrefs::SetInt(RecorderKey::CheckInDay, day);
    }
    return day;
}

bool CheckIn::IsOpen() const {
    const engine::GameObject* pop = checkInPop.Get();
    // closing_ makes the pop count as shut while it is still shrinking, so late presses on the
    // claim or close buttons do nothing.
    return pop && pop->IsActiveSelf() && !closing_;
}

bool CheckIn::MayOpen() {
    // A time scale of 0 holds the opening back. Show sets it to 0 itself, so a second waiting call
    // holds until this pop has closed.
    if (engine::Time::TimeScale() == 0.0f) return false;
    if (const GuideController* guide = GuideController::Instance(); guide && guide->IsGuideRunning()) return false;
    const GuideManager* g = GuideManager::Instance();
    if (!g) return true;
    return !(g->buyGuiding || g->mergeGuiding || g->automergeGuiding || g->aimGuiding || g->speedupGuiding ||
             g->ufoGuiding || g->challengeGuiding || g->turntableGuiding || g->rankupGuiding || g->bankGuiding ||
             g->trashGuiding || g->battleGuiding || g->accelerateGuiding);
}

void CheckIn::OnOpenBtn() {
    Click();
    StartRoutine(OnOpenBtnIE(), "OnOpenBtnIE");
}

engine::Routine CheckIn::OnOpenBtnIE() {
    // Counts this call among the waiting openings. The loop waits in real time because game time
    // stands still while the scale is 0, which is one of the things it waits out.
    ++waiting_;
    while (!MayOpen()) co_await engine::WaitRealtime{kWaitSeconds};
    --waiting_;
    Show();
}

void CheckIn::Show() {
    engine::GameObject* pop = checkInPop.Get();
    if (!pop) {
        FinishPromotion();  // nothing to show: closed at once
        return;
    }
    CheckButton();
    closing_ = false;
    pop->SetActive(true);
    if (engine::Transform* t = TransformOf(content)) {
        engine::Tweens::Kill(t);
        t->SetLocalScale(glm::vec3(0.0f));
        // SetUpdate(true) lets the tween run although the game is paused a few lines below.
        engine::Tweens::DoScale(t, 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    const int day = ReadCheckInDay();
    // After the seventh claim the stored count stays 7 until the next opening. Here it goes back
    // to 0, so the next claim pays day index 0.
    if (day > kDays - 1) {
        GamePrefs::SetInt(RecorderKey::CheckInDay, 0);  // a new cycle
    } else {
        // A count of 3 shows stamps 0, 1 and 2; index 3 is the day the next claim pays.
        for (int i = 0; i < day; ++i)
            if (engine::GameObject* stamp = gettedGOs[static_cast<std::size_t>(i)].Get()) stamp->SetActive(true);
    }
    engine::Time::SetTimeScale(0.0f);
    if (FortGenerate3D* forts = FortGenerate3D::Instance()) forts->ResetDragFort();
}

void CheckIn::CheckButton() {
    if (!IsDue()) {
        ShowButton(claimBtn, false);
        ShowButton(adBtn, false);
        if (engine::GameObject* t = tomorrow.Get()) t->SetActive(true);
        return;
    }
    ShowButton(claimBtn, true);
    // While a video claim is pending the free claim stays off, even when the daily reset refreshes
    // the buttons.
    if (engine::Button* b = claimBtn.Get()) b->SetInteractable(!videoPending_);
    if (engine::GameObject* t = tomorrow.Get()) t->SetActive(false);
}

bool CheckIn::Claim(int factor) {
    const int day = ReadCheckInDay();
    // The day is read before it is advanced: with 6 stored, 7 is written and index 6 is paid. With
    // 7 stored the count stays 7 and the range test below skips the payment.
    GamePrefs::SetInt(RecorderKey::CheckInDay, day + 1 > kDays ? kDays : day + 1);
    GamePrefs::SetInt(RecorderKey::NewDay, 0);
    // Flushed before paying, so an exit in between cannot leave the reward paid while the day is
    // still marked unclaimed.
    GamePrefs::Store().Flush();
    if (day >= 0 && day < kDays) Pay(day, factor);
    AfterClaim(day);
    return true;
}

void CheckIn::OnClaimBtn() {
    // Off while the video claim plays, and once today's reward is taken.
    if (videoPending_ || !IsDue() || !IsOpen()) return;
    Click();
    Claim(1);
    CountCheckIn();
    NeedCheckIn();
}

void CheckIn::OnAdBtn() {
    if (videoPending_ || !IsDue() || !IsOpen()) return;
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // Set before ShowADS, so a callback that runs at once finds the flag already up and can clear
    // it.
    videoPending_ = true;
    SetClaimsInteractable(*this, false);
    // The callback holds a handle, since this component can be destroyed before the video ends.
    engine::Handle<CheckIn> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool ok) {
        CheckIn* c = self.Get();
        if (!c) return;
        // Cleared on failure too, or both claims would stay locked.
        c->videoPending_ = false;
        SetClaimsInteractable(*c, true);
        if (!ok) return;
        // The pop may have closed, or the day been claimed, while the video played.
        if (!IsDue() || !c->IsOpen()) {
            engine::LogLine(engine::LogLevel::Info) << "check-in: the video ended after the claim was gone; nothing paid";
            return;
        }
        CountCheckIn();
        AchievementSystem::AddCurTaskNum(0, 1);
        Click();
        c->Claim(2);
        c->NeedCheckIn();
    });
}

void CheckIn::Pay(int day, int factor) {
    switch (day) {
        case 0:
        case 4:
        case 6: {
            // Day index 6 with the video gives 30 * 2 = 60 diamonds.
            const int diamonds = rewards[static_cast<std::size_t>(day)] * factor;
            if (FlyDiamond* fly = FlyDiamond::Instance()) fly->IAP_Star(TransformOf(generateStarPos));
            if (Diamond* d = Diamond::Instance()) d->GetDiamond(diamonds);
            else GamePrefs::SetInt(RecorderKey::star, GamePrefs::GetInt(RecorderKey::star) + diamonds);
            if (TTADManager* tt = TTADManager::Instance()) tt->Get_Coins(diamonds, "CheckIn");
            break;
        }
        case 1:
            if (Pepper* pepper = Pepper::Instance()) pepper->OnGotPepper(2.0f * static_cast<float>(factor));
            break;
        case 2: {
            // The speed-up pop's day-3 grant: 180 s with the boost buffs, doubled for the video.
            const int grant = (180 + static_cast<int>(SelectBuffPop::GetBuffValue(8)) +
                               static_cast<int>(SelectBuffPop::GetBuffValue(15))) * factor;
            // With both buffs at 0 the grant is 180 s for a free claim and 360 s with the video.
            // It is handed over together with the seconds still left.
            RunSpeedUp(CheckInSpeedUpSeconds(SpeedUpSecondsLeft(), grant));
            break;
        }
        case 3:
            if (FlyDiamond* fly = FlyDiamond::Instance()) fly->StartAddtionBuff(180 * factor);
            break;
        case 5:
            if (PackageManager* packages = PackageManager::Instance()) packages->GenerateByEvent(4 * factor);
            break;
        default:
            break;
    }
}

void CheckIn::AfterClaim(int day) {
    autoPop = false;
    if (day >= 0 && day < kDays) {
        if (engine::GameObject* stamp = gettedGOs[static_cast<std::size_t>(day)].Get()) {
            stamp->SetActive(true);
            engine::Transform* t = stamp->GetTransform();
            engine::Tweens::Kill(t);
            t->SetLocalScale(glm::vec3(0.0f));
            engine::Tweens::DoScale(t, 1.0f, kStampSeconds).SetUpdate(true);
        }
    }
    ShowButton(claimBtn, false);
    ShowButton(adBtn, false);
    if (engine::GameObject* t = tomorrow.Get()) t->SetActive(true);
}

void CheckIn::OnCloseBtn() {
    if (!IsOpen()) return;  // a second press while the panel shrinks
    Click();
    closing_ = true;
    UnlockCheckInPop();
    engine::Handle<CheckIn> self(this);
    // Shared by the end of the tween and the case without a panel. Both must reach it, because it
    // restores the time scale and the game would otherwise stay paused.
    auto finish = [self] {
        CheckIn* c = self.Get();
        if (!c) return;
        c->closing_ = false;
        if (engine::GameObject* pop = c->checkInPop.Get()) pop->SetActive(false);
        if (engine::Transform* t = TransformOf(c->content)) t->SetLocalScale(glm::vec3(1.0f));
        engine::Time::SetTimeScale(1.0f);
        FinishPromotion();
    };
    engine::Transform* t = TransformOf(content);
    if (!t) {
        finish();
        return;
    }
    engine::Tweens::Kill(t);
    engine::Tweens::DoScale(t, 0.0f, kScaleSeconds).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(finish);
}

void CheckIn::NeedCheckIn() {
    SetVisible(IsDue());
    if (CheckInTip* tip = CheckInTip::Instance()) tip->NeedCheckIn();
}

void CheckIn::SetVisible(bool visible) {
    if (engine::Image* dot = sp.Get()) dot->GetGameObject()->SetActive(visible);
}

void CheckIn::CheckNewDay() {
    engine::LogLine(engine::LogLevel::Debug) << GamePrefs::GetInt(RecorderKey::NewDay) << "bool";
    if (GamePrefs::GetInt(RecorderKey::NewDay) > 0) {
        autoPop = true;
        // The offline-earnings pop opens the check-in when it is claimed.
        const OfflineReward* offline = OfflineReward::Instance();
        const engine::GameObject* pop = offline ? offline->offlineGO.Get() : nullptr;
        if (!pop || !pop->IsActiveInHierarchy()) OnOpenBtn();
    } else {
        autoPop = false;
    }
}

void CheckIn::CheckNetWork() {
    // Drops delayed calls left from an earlier round, so one chain of checks runs at a time.
    CancelInvoke("CheckNetWork");
    CancelInvoke("CheckNewDay");
    // Each request has its serial, so an answer of a request given up counts for nothing.
    const int serial = ++networkSerial_;
    engine::Handle<CheckIn> self(this);
    engine::Engine::Current()->Get<engine::NetworkTime>().Request([self, serial](bool ok, const std::string&) {
        CheckIn* c = self.Get();
        // If a second call has raised the serial to 2, a late answer to request 1 stops here.
        if (!c || c->networkSerial_ != serial) return;
        if (ok) {
            c->Invoke("CheckNewDay", kNetworkSettleSeconds, [self] {
                if (CheckIn* x = self.Get()) x->CheckNewDay();
            });
        } else {
            c->Invoke("CheckNetWork", kNetworkRetrySeconds, [self] {
                if (CheckIn* x = self.Get()) x->CheckNetWork();
            });
        }
    });
}

void CheckIn::UnlockCheckInPop() {
    // A button that is still locked has the value 0. Without a guide controller the value is
    // written straight to 1, which is also what Start tests before the pop may open by itself.
    if (GuideController::GetValue(BtnLimitType::CheckIn) == 0) {
        if (GuideController* guide = GuideController::Instance()) guide->ClosePageEffect(BtnLimitType::CheckIn);
        else GuideController::SetValue(static_cast<int>(BtnLimitType::CheckIn), 1);
    }
    if (engine::GameObject* button = checkInButton.Get()) button->SetActive(true);
}

void CheckIn::OnDailyReset() {
    // CheckIn::NeedCheckIn passes the refresh on to the tip, so the tip is called directly only
    // where no CheckIn exists.
    if (CheckIn* c = Instance()) {
        c->NeedCheckIn();
        // A pop left open across the reset gets its claim button back.
        if (c->IsOpen()) c->CheckButton();
    } else if (CheckInTip* tip = CheckInTip::Instance()) {
        tip->NeedCheckIn();
    }
}

void CheckIn::Open() {
    if (CheckIn* c = Instance()) c->OnOpenBtn();
    else FinishPromotion();
}

void CheckIn::FinishPromotion() {
    if (GamePrefs::GetInt(RecorderKey::league) == 1 && GamePrefs::GetInt(RecorderKey::Signin) == 1) {
        // Moved to 2 before the swap, so a later close does not run it again.
        GamePrefs::SetInt(RecorderKey::Signin, 2);
        RankPop::LevelBarSwap();
    }
}

void CheckIn::Describe(nlohmann::json& out) const {
    out["open"] = IsOpen();
    out["autoPop"] = autoPop;
    out["videoPending"] = videoPending_;
    out["waiting"] = waiting_;
    out["due"] = IsDue();
    out["checkInDay"] = GamePrefs::GetInt(RecorderKey::CheckInDay);
    int stamps = 0;
    for (const auto& s : gettedGOs)
        if (const engine::GameObject* g = s.Get(); g && g->IsActiveSelf()) ++stamps;
    out["stamps"] = stamps;
}

CheckInTip* CheckInTip::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<CheckInTip>() : nullptr;
}

void CheckInTip::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    NeedCheckIn();
}

// The tip keeps no state of its own; it reads the same stored key as the main dot, so both agree
// once refreshed.
void CheckInTip::NeedCheckIn() { SetVisible(CheckIn::IsDue()); }

void CheckInTip::SetVisible(bool visible) {
    if (engine::Image* dot = sp.Get()) dot->GetGameObject()->SetActive(visible);
}

}  // namespace bulwark
