/*
 * Keeps a countdown in remainTime and, while it runs, merges pairs of equal forts. Button grants
 * pass the cap test, then go to StartAutoMerge when nothing is left, which sets up the repeating
 * merge call and the one-second tick, or to AddAutoMerge, which only lengthens the time. Update
 * ticks the countdown and calls AutoMergeFinish at zero to stop both. A merge call takes
 * FindPair's slots, marks them busy and leaves the rest to a chain of tweens, whose last step
 * changes the board. The time left is saved on pause and quit, and Start restores it less the time
 * away.
 */
#include "game/progression/AutoMergePop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortManager3D.h"
#include "game/board/MergePop.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/BoostGrant.h"
#include "game/progression/SelectBuffPop.h"
#include "game/progression/Timer.h"
#include "game/rewards/AchievementSystem.h"
#include "game/rewards/OfflineReward.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

constexpr float kFillFull = 7200.0f;  // a full hour fills half the bar
constexpr float kSideOffset = 0.5f;
constexpr float kSideSeconds = 0.15f;
constexpr float kMeetSeconds = 0.2f;

void ClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
}

void GrantEffect() {
    if (PSManager* ps = PSManager::Instance()) boost::PlayEffect(ps->AutoAnima);
}

// A slot whose fort may merge: a fort (not a crate) on an idle slot.
bool Qualifies(const Plantform3D& board, int slot) {
    const engine::GameObject* fort = board.OccupantOf(slot);
    return fort && board.goState[static_cast<std::size_t>(slot)] == Plantform3D::kIdle && !Plantform3D::IsCrate(*fort);
}

}  // namespace

AutoMergePop* AutoMergePop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AutoMergePop>() : nullptr;
}

void AutoMergePop::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void AutoMergePop::Start() {
    OfflineReward* offline = OfflineReward::Instance();
    engine::Handle<AutoMergePop> self(this);
    if (offline)
        returned_ = offline->returned.Connect([self](int away) {
            // Time away during this session comes off here, since Update does not count while the
            // application is paused; the code below deals with the time before this start.
            if (AutoMergePop* pop = self.Get()) pop->remainTime = OfflineReward::LowerCountdown(pop->remainTime, away);
        });
    const int away = offline ? offline->OfflineTime_Seconds() : 0;
    const int saved = GamePrefs::GetInt(RecorderKey::AutoMergeTime);
    // A save of 500 s with 200 s away resumes with 300; a save of 100 with 200 away has run out,
    // so the boost stays off and the save is cleared.
    if (saved > away) {
        remainTime = saved - away;
        StartAutoMerge(saved - away);
        return;
    }
    remainTime = 0;
    if (saved != 0) GamePrefs::SetInt(RecorderKey::AutoMergeTime, 0);
    boost::FillNow(remainFill, 0.0f);
    boost::FillNow(remainFill2, 0.0f);
}

void AutoMergePop::Update() {
    if (!counting_ || appPaused_) return;
    // Unscaled time keeps the countdown going while the open pop pauses the game; the merge loop,
    // on game time, waits.
    sinceTick_ += engine::Time::UnscaledDeltaTime();
    if (sinceTick_ < 1.0) return;
    sinceTick_ -= 1.0;
    if (sinceTick_ >= 1.0) sinceTick_ = 0.0;  // a stalled frame brings one tick, not a burst
    // The bars are drawn from the value before this tick and the label from the one after: at 180
    // the bars show 0.025 and the label 179 s.
    boost::FillNow(remainFill, static_cast<float>(remainTime) / kFillFull);
    boost::FillNow(remainFill2, static_cast<float>(remainTime) / kFillFull);
    remainTime -= 1;
    if (remainTime <= 0) {
        AutoMergeFinish();
        return;
    }
    ShowTime();
}

void AutoMergePop::OnApplicationPause(bool paused) {
    // Update stands still while this is set. On return the part-second gathered before the pause
    // is dropped, so the next tick is a full second away.
    appPaused_ = paused;
    if (paused)
        GamePrefs::SetInt(RecorderKey::AutoMergeTime, remainTime);
    else
        sinceTick_ = 0.0;
}

void AutoMergePop::OnApplicationQuit() { GamePrefs::SetInt(RecorderKey::AutoMergeTime, remainTime); }

void AutoMergePop::Describe(nlohmann::json& out) const {
    out["remainTime"] = remainTime;
    out["counting"] = counting_;
    out["merging"] = IsInvoking("AutoMerge");
    out["starPrice"] = starPrice;
}

int AutoMergePop::GrantSeconds(int base) { return boost::GrantSeconds(SelectBuffPop::kAutoMergeSeconds, base); }

void AutoMergePop::OnOpenBtn() {
    ModalPop* pop = autoMergePop.Get();
    if (!pop || pop->IsShowing()) return;
    CheckButton();
    pop->Open(true);
}

void AutoMergePop::OnCloseBtn() {
    if (ModalPop* pop = autoMergePop.Get()) pop->Close(true);
}

void AutoMergePop::Grant(int base) {
    const int grant = GrantSeconds(base);
    if (remainTime < 1)
        StartAutoMerge(grant);
    else
        AddAutoMerge(grant);
}

void AutoMergePop::OnFreeBtn() {
    if (boost::RefusedAtCap(remainTime, GrantSeconds())) return;
    GrantEffect();
    Grant(180);
    CheckButton();
    OnCloseBtn();
}

void AutoMergePop::OnStarBtn() {
    if (boost::RefusedAtCap(remainTime, GrantSeconds())) return;
    // The balance is tested before effect, charge and grant, so a refusal leaves everything as it
    // was.
    if (Diamond::ReadBalance() < starPrice) {
        TipPop::GenerateStarTip(1);
        return;
    }
    GrantEffect();
    if (Diamond* diamond = Diamond::Instance()) diamond->UseDiamond(starPrice);
    Grant(180);
    GamePrefs::SetInt(RecorderKey::AutoGuide, 1);
    CheckButton();
}

void AutoMergePop::OnAdBtn() {
    if (boost::RefusedAtCap(remainTime, GrantSeconds())) return;
    ClickSound();
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    engine::Handle<AutoMergePop> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool watched) {
        AutoMergePop* pop = self.Get();
        if (!pop) return;
        if (!watched) {
            TipPop::GenerateStarTip(2);
            return;
        }
        AchievementSystem::AddCurTaskNum(0, 1);
        const int grant = GrantSeconds();
        // Tested when the video ends, not at the press: the countdown may have reached 0 in
        // between, and then the merge loop has to be started again.
        if (pop->remainTime <= 0)
            pop->StartAutoMerge(grant);
        else
            pop->AddAutoMerge(grant);
        GrantEffect();
        pop->CheckButton();
        pop->OnCloseBtn();
        GamePrefs::SetInt(RecorderKey::AutoGuide, 1);
    });
}

void AutoMergePop::GetTime() {
    if (boost::RefusedAtCap(remainTime, GrantSeconds())) return;
    GrantEffect();
    Grant(180);
}

void AutoMergePop::GetTime360() {
    // The cap test needs the same base as the grant; the default of 180 would let a 360 grant
    // through too close to the hour.
    if (boost::RefusedAtCap(remainTime, GrantSeconds(360))) return;
    GrantEffect();
    Grant(360);
}

void AutoMergePop::StartAutoMerge(int time) {
    // The merge loop begins anew with the countdown: its first merge is 0.8 s of game time away.
    CancelInvoke("AutoMerge");
    InvokeRepeating("AutoMerge", kMergeSeconds, kMergeSeconds, [this] { AutoMerge(); });
    counting_ = true;
    sinceTick_ = 0.0;
    // Replaces the time instead of adding to it, so with time still left AddAutoMerge is the one
    // to call, as Grant does.
    remainTime = time;
    if (remainTime <= 0) {
        AutoMergeFinish();
        return;
    }
    ShowTime();
    FillsTo(static_cast<float>(remainTime) / kFillFull);
}

void AutoMergePop::AddAutoMerge(int time) {
    remainTime += time;
    if (remainTime >= boost::kMaxSeconds) boost::MaximumTimeTip();
    // 3500 s plus 180 s makes 3680, cut to 3600. The merge loop and the tick are not touched, so
    // the boost must already be running.
    remainTime = std::clamp(remainTime, 0, boost::kMaxSeconds);
    ShowTime();
    FillsTo(static_cast<float>(remainTime) / kFillFull);
}

void AutoMergePop::AutoMergeFinish() {
    counting_ = false;
    remainTime = std::max(remainTime, 0);
    for (const auto* label : {&cdText, &mainUITimeText})
        if (engine::Text* text = label->Get()) text->text = "00:00";
    CancelInvoke("AutoMerge");
}

void AutoMergePop::CheckButton() {
    // With no shop the last price stays in force, and OnStarBtn charges whatever is stored here.
    if (ShopManager* shop = ShopManager::Instance()) starPrice = shop->GetStarPrice();
    if (engine::Text* text = starText.Get()) text->text = std::to_string(starPrice);
}

void AutoMergePop::ShowTime() {
    const std::string text = Timer::FormatTime(remainTime);
    for (const auto* label : {&cdText, &mainUITimeText})
        if (engine::Text* t = label->Get()) t->text = text;
}

void AutoMergePop::FillsTo(float amount) {
    boost::FillTo(remainFill, amount);
    boost::FillTo(remainFill2, amount);
}

std::optional<std::pair<int, int>> AutoMergePop::FindPair() {
    const Plantform3D* board = Plantform3D::Instance();
    const FortManager3D* forts = FortManager3D::Instance();
    if (!board || !forts) return std::nullopt;
    const int top = forts->FortCount();
    for (int i = 0; i < board->SlotCount(); ++i) {
        if (!Qualifies(*board, i)) continue;
        const engine::GameObject* first = board->OccupantOf(i);
        // A merge makes level + 1, and the top level has no next one.
        if (Plantform3D::LevelOf(first) == top) continue;
        // Names decide equality, and the lowest i with a partner wins: with A, B, B, A on slots 0
        // to 3 the result is (0, 3), not (1, 2).
        for (int j = i + 1; j < board->SlotCount(); ++j)
            if (Qualifies(*board, j) && board->OccupantOf(j)->GetName() == first->GetName()) return std::make_pair(i, j);
    }
    return std::nullopt;
}

void AutoMergePop::AutoMerge() {
    if (const auto pair = FindPair()) MergeFort(pair->first, pair->second);
}

void AutoMergePop::MergeFort(int a, int b) {
    Plantform3D* board = Plantform3D::Instance();
    if (!board) return;
    engine::GameObject* fort1 = board->OccupantOf(a);
    engine::GameObject* fort2 = board->OccupantOf(b);
    if (!fort1 || !fort2) return;
    const int level = Plantform3D::LevelOf(fort1);
    // Busy slots fail Qualifies, so no later cycle picks these forts while the tweens, about 0.35
    // s, are still running.
    board->goState[static_cast<std::size_t>(a)] = Plantform3D::kBusy;
    board->goState[static_cast<std::size_t>(b)] = Plantform3D::kBusy;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("mergeFortAudio");
    const glm::vec3 p = fort1->GetTransform()->GetPosition();
    board->CheckDoubleEffects(b, false);
    const glm::vec3 side(kSideOffset, 0.0f, 0.0f);

    engine::Transform* t1 = fort1->GetTransform();
    // Both forts gather at p, the place of the first: with p at x 2 the first goes to 1.5 and the
    // second to 2.5, then both close in on 2.
    engine::Tweens::DoMove(t1, p - side, kSideSeconds).OnComplete([t1, p] { engine::Tweens::DoMove(t1, p, kMeetSeconds); });
    engine::Handle<engine::GameObject> h1(fort1), h2(fort2);
    engine::Transform* t2 = fort2->GetTransform();
    engine::Tweens::DoMove(t2, p + side, kSideSeconds).OnComplete([t2, p, h1, h2, a, b, level] {
        engine::Tweens::DoMove(t2, p, kMeetSeconds).OnComplete([h1, h2, a, b, level] {
            Plantform3D* board = Plantform3D::Instance();
            if (!board) return;
            board->goState[static_cast<std::size_t>(a)] = Plantform3D::kIdle;
            board->goState[static_cast<std::size_t>(b)] = Plantform3D::kIdle;
            // Slot b is emptied and the new fort requested on a before SaveFort, so the save comes
            // after the merge and not between its steps.
            board->plantforms_go[static_cast<std::size_t>(b)] = nullptr;
            const FortManager3D* forts = FortManager3D::Instance();
            if (const std::string* next = forts ? forts->TemplateOf(level + 1) : nullptr)
                if (FortGenerate3D* spawner = FortGenerate3D::Instance()) spawner->GenerateFort(a, *next);
            board->SaveFort();
            // Only a new record is stored and opens MergePop: with 4 saved, two forts of level 4
            // make 5 and pass, two of level 3 make 4 and do not.
            if (GamePrefs::GetInt(RecorderKey::maxFortLv) < level + 1) {
                GamePrefs::SetInt(RecorderKey::maxFortLv, level + 1);
                MergePop::Open();
            }
            board->CheckDoubleEffects(a, true);
            auto* engine = engine::Engine::Current();
            // The handles let the removal skip a fort that was destroyed while the tweens ran.
            if (engine::GameObject* go = h1.Get()) engine->Destroy(go);
            if (engine::GameObject* go = h2.Get()) engine->Destroy(go);
        });
    });
}

}  // namespace bulwark
