/*
 * Grants time to AccelerateGame and shows how much is left. Refresh copies the run's remaining
 * seconds into remian each frame; the grant buttons refresh it again, test the cap, then start a
 * run or lengthen the current one, and closing the pop sets the game going at the factor.
 * AccelerateGame owns the length and the clock, while this class writes them directly and saves
 * the whole seconds left on pause and quit.
 */
#include "game/progression/AccelerateMergePop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/ModalPop.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/AccelerateGame.h"
#include "game/progression/BoostGrant.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/AchievementSystem.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

void GrantEffect() {
    if (PSManager* ps = PSManager::Instance()) boost::PlayEffect(ps->AutoAnima);
}

// Hides by scale 0 and leaves the active flag untouched, so the hidden object's components are not
// disabled.
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->GetTransform()->SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
}

}  // namespace

AccelerateMergePop* AccelerateMergePop::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<AccelerateMergePop>() : nullptr;
}

void AccelerateMergePop::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void AccelerateMergePop::Update() { Refresh(); }

void AccelerateMergePop::Refresh() {
    const AccelerateGame* game = AccelerateGame::Instance();
    // The cast cuts to whole seconds, so 0.8 s left gives 0 and counts as no run in the label
    // choice, the cap test and the save.
    const int rest = game && game->isAccelerate ? static_cast<int>(game->RestTime()) : 0;
    remian = rest;
    if (!game) return;
    engine::GameObject* shown = accelerateGame.Get();
    if (shown && shown->IsActiveInHierarchy()) game->ShowTime(cdText.Get());
    engine::Text* btnTime = cdBtnText.Get();
    // Only one of the button's two labels shows: the name when no run is left, else its
    // countdown (with its plate, the label's parent).
    engine::Transform* plate = btnTime ? btnTime->GetTransform()->GetParent() : nullptr;
    engine::GameObject* clock = plate ? plate->GetGameObject() : nullptr;
    if (rest < 1) {
        SetShown(btnNameText.Get(), true);
        SetShown(clock, false);
    } else {
        SetShown(btnNameText.Get(), false);
        SetShown(clock, true);
        game->ShowTime(btnTime);
    }
}

void AccelerateMergePop::OnApplicationPause(bool paused) {
    if (!paused) return;
    // Brings remian up to date first, so that the save does not hold a value from before the
    // latest change to the run.
    Refresh();
    GamePrefs::SetInt(RecorderKey::AccelerateMergeTime, remian);
}

void AccelerateMergePop::OnApplicationQuit() {
    Refresh();
    GamePrefs::SetInt(RecorderKey::AccelerateMergeTime, remian);
}

void AccelerateMergePop::Describe(nlohmann::json& out) const { out["remian"] = remian; }

int AccelerateMergePop::GrantSeconds() { return boost::GrantSeconds(SelectBuffPop::kAccelerateSeconds); }

void AccelerateMergePop::OnOpenBtn() {
    if (ModalPop* pop = accelerateMergePop.Get()) pop->Open(true);
}

void AccelerateMergePop::OnCloseBtn() {
    ModalPop* pop = accelerateMergePop.Get();
    if (!pop || !pop->IsShowing()) return;
    pop->Close(true);
    // The game resumes at once: at the factor with time left; an empty run ends at its next frame.
    if (AccelerateGame* game = AccelerateGame::Instance()) {
        // Set even with no run: AccelerateTime and StartGameTime are then 0, so
        // AccelerateGame::Update takes its end branch and brings the scale to 1, which is how the
        // pause is lifted.
        game->isAccelerate = true;
        engine::Time::SetTimeScale(game->multiple);
    }
}

void AccelerateMergePop::Grant() {
    const int grant = GrantSeconds();
    if (remian < 1)
        StartAccelerateMerge(grant);
    else
        AddAccelerateMerge(grant);
}

void AccelerateMergePop::OnFreeBtn() {
    Refresh();
    if (boost::RefusedAtCap(remian, GrantSeconds())) return;
    GrantEffect();
    Grant();
    OnCloseBtn();
}

void AccelerateMergePop::OnAdBtn() {
    Refresh();
    if (boost::RefusedAtCap(remian, GrantSeconds())) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    engine::Handle<AccelerateMergePop> self(this);
    sdk->ShowADS(kVideoPlacement, [self](bool watched) {
        AccelerateMergePop* pop = self.Get();
        if (!pop) return;
        if (!watched) {
            TipPop::GenerateStarTip(2);
            return;
        }
        AchievementSystem::AddCurTaskNum(0, 1);
        // The remaining time may have changed while the video ran, so Grant must choose between
        // start and add on a fresh value; the cap is not tested again.
        pop->Refresh();
        pop->Grant();
        GrantEffect();
        pop->OnCloseBtn();
        GamePrefs::SetInt(RecorderKey::AccelerateGuid, 1);
    });
}

void AccelerateMergePop::StartAccelerateMerge(int time) {
    AccelerateGame* game = AccelerateGame::Instance();
    if (!game) return;
    game->AccelerateTime += static_cast<float>(time);
    // Equal start and now make RestTime return the full length at once, so the Refresh below
    // already stores it before the next frame.
    game->StartGameTime = game->NowGameTime = engine::Time::RealTime();
    game->isAccelerate = true;
    engine::Time::SetTimeScale(game->multiple);
    Refresh();
}

void AccelerateMergePop::AddAccelerateMerge(int time) {
    AccelerateGame* game = AccelerateGame::Instance();
    if (!game) return;
    // The start time stays, so elapsed seconds still count: a 180 s run with 100 s gone and a
    // grant of 180 has 360 - 100 = 260 s left.
    game->AccelerateTime += static_cast<float>(time);
    if (game->AccelerateTime >= static_cast<float>(boost::kMaxSeconds)) boost::MaximumTimeTip();
    Refresh();
}

void AccelerateMergePop::AccelerateMergeFinish() {
    // Only the pop's label is reset; the run itself ends in AccelerateGame::Update.
    if (engine::Text* text = cdText.Get()) text->text = "00:00";
}

}  // namespace bulwark
