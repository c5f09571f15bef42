/*
 * Keeps the state of the boss fight and of the wait after a lost one, and drives the widgets that
 * show them. A loss stamps the time and starts the RefreshUI countdown; when that runs out the
 * button becomes ready, and a press starts a new fight through BrickGenerate. The stamp is saved:
 * Awake loads it and Start resumes the wait. A stamp of 0 means that no retry is pending. The two
 * challenge flags bar a second start until SetBossChallengeSuc clears them.
 */
#include "game/progression/BossChallenge.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/tutorial/GuideController.h"
#include "game/progression/GameFaildLanguge.h"
#include "game/tutorial/GuideIndex.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace bulwark {

namespace {
constexpr engine::FloatKey kFailDateKey = RecorderKey::challenge_fail_date;

void SetActive(const engine::Handle<engine::GameObject>& h, bool active) {
    if (engine::GameObject* go = h.Get()) go->SetActive(active);
}
}  // namespace

BossChallenge* BossChallenge::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BossChallenge>() : nullptr;
}

double BossChallenge::SecondsSince2019() {
    std::tm start{};
    start.tm_year = 2019 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    // Lets mktime decide whether daylight saving applied on that day.
    start.tm_isdst = -1;
    const double epochOf2019 = static_cast<double>(std::mktime(&start));  // local midnight
    return engine::Time::WallClock() - epochOf2019;
}

void BossChallenge::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    Load();
}

void BossChallenge::Start() { ResumeFromStamp(); }

void BossChallenge::ResumeFromStamp() {
    // A retry still pending from an earlier session resumes its countdown from the stamp. A
    // clock set back since the failure never makes the wait longer than `interval`.
    if (failTimeStamp != 0.0) {
        const double elapsed = SecondsSince2019() - failTimeStamp;
        // With an interval of 300 and 100 seconds gone, 200 remain; a clock set back by 50 gives
        // 350, cut to 300. A wait that is long over gives a negative number, which RefreshUI turns
        // into a ready button on its first pass.
        remainSeconds = static_cast<float>(std::min<double>(interval, interval - elapsed));
        ShowStartChallengeBtn();
        SetActive(challengeBtn, true);
    }
}

// Reads the stamp again and brings the widgets in line with it. When the stamp is unchanged and
// the button is already showing, a countdown in progress is left alone and not restarted.
void BossChallenge::Activate() {
    engine::Engine::Current()->RegisterInstance(this);
    const double before = failTimeStamp;
    Load();
    if (failTimeStamp == 0.0) {
        // Stopped before the widgets are hidden, or its next tick would show the counter again.
        StopRoutine("RefreshUI");
        for (auto* part : {&challengeBtn, &counter, &TipsBtn, &Tips, &effect, &guideFiner}) SetActive(*part, false);
        buttonReady_ = false;
        buttonState_ = "Empty";
    } else if (failTimeStamp != before || !(challengeBtn && challengeBtn->IsActiveSelf())) {
        ResumeFromStamp();
    }
}

void BossChallenge::Load() {
    // The stamp keeps its seconds: the store holds floats at 64 bits, and an old save that
    // wrote an int is read as such.
    if (GamePrefs::TypeOf(kFailDateKey) == engine::Prefs::Type::Int)
        failTimeStamp = GamePrefs::GetInt(engine::IntKey{kFailDateKey.name, static_cast<int>(kFailDateKey.fallback)});
    else
        failTimeStamp = GamePrefs::GetDouble(kFailDateKey);
}

void BossChallenge::Save() { GamePrefs::SetDouble(kFailDateKey, failTimeStamp); }

void BossChallenge::DoBossChallenge() {
    if (inChallenge) return;
    inChallenge = true;
    if (engine::GameObject* panel = engine::Engine::Current()->Find("BossReChallenge(Clone)")) engine::Engine::Current()->Destroy(panel);
    GamePrefs::SetInt(RecorderKey::BOSSBTN_STATE, 0);
    if (BrickGenerate* waves = BrickGenerate::Instance()) waves->OnLevelFulled();
}

void BossChallenge::DoBossReChallenge() {
    if (inReChallenge) return;
    inReChallenge = true;
    if (BrickGenerate* waves = BrickGenerate::Instance()) waves->OnReChanllenge();
}

void BossChallenge::OnReChallengeBtnPressed() {
    DoBossReChallenge();
    if (engine::GameObject* panel = engine::Engine::Current()->Find("BossReChallenge(Clone)")) engine::Engine::Current()->Destroy(panel);
    GamePrefs::SetInt(RecorderKey::BOSSBTN_STATE, 0);
}

// Ends a first try or a retry. Both flags must be cleared on a win and on a loss, otherwise the
// next start would return at once.
void BossChallenge::SetBossChallengeSuc(bool suc) {
    inChallenge = false;
    inReChallenge = false;
    if (suc) {
        failTimeStamp = 0.0;
    } else {
        failTimeStamp = SecondsSince2019();
        remainSeconds = interval;
        ShowStartChallengeBtn();
    }
    Save();
}

void BossChallenge::ShowStartChallengeBtn() {
    SetActive(challengeBtn, true);
    engine::LogLine(engine::LogLevel::Debug) << "播放boss";
    buttonState_ = "Boss";
    buttonReady_ = false;
    // Two countdowns at once would take two seconds off for each one that passes.
    StopRoutine("RefreshUI");
    StartRoutine(RefreshUI(), "RefreshUI");
}

void BossChallenge::SetCounter(const std::string& text) {
    counterText_ = text;
    if (showCounter) showCounter(text);
}

engine::Routine BossChallenge::RefreshUI() {
    for (;;) {
        // One second is taken off before the first display: a wait of 300 shows 04:59 first and
        // 00:00 last, and the button is ready after 300 seconds.
        remainSeconds -= 1.0f;
        if (remainSeconds < 0.0f) break;
        SetActive(counter, true);
        SetActive(TipsBtn, true);
        buttonReady_ = false;
        SetActive(effect, false);
        // A resumed wait can hold a fraction: 125.7 becomes 125 and reads 02:05.
        const int whole = static_cast<int>(std::floor(remainSeconds));
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
        SetCounter(text);
        co_await engine::WaitSeconds{1.0f};
    }
    if (engine::GameObject* btn = challengeBtn.Get()) btn->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    SetActive(counter, false);
    SetActive(TipsBtn, false);
    const bool guideDone = GamePrefs::GetInt(GuideDoneKey(GuideIndex::BossFaild)) == 1;
    // The pointer appears until the button is pressed for the first time, which stores the 1.
    SetActive(guideFiner, !guideDone);
    buttonReady_ = true;
    SetActive(effect, true);
    SetActive(Tips, true);
    engine::LogLine(engine::LogLevel::Debug) << "播放Empty";
    buttonState_ = "Empty";
}

void BossChallenge::OnChallengeBtnPressed() {
    // The button is visible during the countdown as well, so presses are dropped here until
    // RefreshUI has finished.
    if (!buttonReady_) return;
    SetActive(challengeBtn, false);
    SetActive(effect, false);
    SetActive(DizuoImg, false);
    SetActive(Tips, false);
    buttonReady_ = false;
    DoBossChallenge();
    const auto guideKey = GuideDoneKey(GuideIndex::BossFaild);
    if (GamePrefs::GetInt(guideKey) != 1) {
        GamePrefs::SetInt(guideKey, 1);
        SetActive(guideFiner, false);
    }
}

void BossChallenge::ShowLose() {
    // n runs from 0 to 9 and starts over: a stored 9 gives 9 and saves 10, the next loss gives 0
    // and saves 1. The panel gets n, the value before the increment.
    const int n = GamePrefs::HasKey(RecorderKey::gameFaildTimes) ? GamePrefs::GetInt(RecorderKey::gameFaildTimes) % 10 : 0;
    GamePrefs::SetInt(RecorderKey::gameFaildTimes, n + 1);
    if (DataManager* data = DataManager::Instance()) {
        // The counter in DataManager leads and the saved one is copied from it; without a
        // DataManager the saved one is raised directly.
        data->LoseCount += 1;
        GamePrefs::SetInt(RecorderKey::LoseCount, data->LoseCount);
        data->RaiseCountersChanged();
    } else {
        GamePrefs::SetInt(RecorderKey::LoseCount, GamePrefs::GetInt(RecorderKey::LoseCount) + 1);
    }
    if (engine::GameObject* pop = gameFaildPop.Get()) {
        pop->SetActive(true);
        if (auto* panel = pop->GetComponent<GameFaildLanguge>()) panel->SetTimes(n);
    }
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("challengeFail");
}

void BossChallenge::ShowWarning() {
    if (auto* audio = AudioManager::Instance()) audio->BossComing();
    SetActive(warningImg, true);
    SetActive(BiaokuangImg, true);
    LookForGuide();
}

void BossChallenge::LookForGuide() {
    // The tutorial looks again shortly after each warning: the first boss has its own guide.
    Invoke("LookForGuide", kGuideLookSeconds, [] {
        if (auto* guide = GuideController::Instance()) guide->CheckCondition();
    });
}

void BossChallenge::CloseShowWarning() {
    SetActive(warningImg, false);
    SetActive(BiaokuangImg, false);
}

void BossChallenge::EnemyCommingPop() {
    engine::GameObject* banner = enemyCommingPop.Get();
    if (!banner) return;
    banner->SetActive(true);
    if (GamePrefs::GetInt(RecorderKey::audioSwitch) == 1)
        if (auto* sound = banner->GetComponent<engine::AudioSource>()) sound->Play();
    engine::Handle<engine::GameObject> h(banner);
    engine::Handle<BossChallenge> self(this);
    // A banner shown again starts its full time anew; without this the earlier call would hide it
    // too soon.
    CancelInvoke("HideBanner");
    Invoke("HideBanner", kBannerSeconds, [h, self] {
        if (auto* go = h.Get()) go->SetActive(false);
        if (BossChallenge* challenge = self.Get()) challenge->LookForGuide();
    });
}

// Each new value also shows the bar, so hiding it must come after the last update.
void BossChallenge::SetBossHp(float fraction) {
    slider = fraction;
    ShowBossHp(true);
}

void BossChallenge::ShowBossHp(bool shown) { SetActive(BossHp, shown); }

// The counter text is the last one set and remains here after the counter is hidden.
void BossChallenge::Describe(nlohmann::json& out) const {
    out["bossChallenge"] = {{"inChallenge", inChallenge},
                            {"inReChallenge", inReChallenge},
                            {"retryPending", CheckBossChallengeFailed()},
                            {"failTimeStamp", failTimeStamp},
                            {"remainSeconds", remainSeconds},
                            {"counter", counterText_},
                            {"buttonReady", buttonReady_},
                            {"buttonState", buttonState_},
                            {"bossHp", slider}};
}

void BossChallengeButton::OnPointerClick(const engine::PointerEvent&) {
    // An owner that is unset or gone falls back to the registered instance.
    if (BossChallenge* challenge = owner ? owner.Get() : BossChallenge::Instance()) challenge->OnChallengeBtnPressed();
}

}  // namespace bulwark
