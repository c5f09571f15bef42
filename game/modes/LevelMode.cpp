#include "game/modes/LevelMode.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Game.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/ChallengeTip.h"
#include "game/progression/AccelerateMergePop.h"
#include "game/progression/AutoMergePop.h"
#include "game/progression/Timer.h"
#include "game/rewards/OfflineReward.h"

namespace bulwark {

LevelMode* LevelMode::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<LevelMode>() : nullptr;
}

void LevelMode::Awake() { engine::Engine::Current()->RegisterInstance(this); }

// The 3D board never completes the drag hint through the older board, which is what calls
// CheckChallengeAfter, so the badge is tested once at start.
void LevelMode::Start() { CheckChallenge(); }

void LevelMode::OnPlayBtn() {
    // The boost countdowns and the moment of leaving: the time spent in the challenge counts
    // as time away when the main scene starts again.
    if (const Timer* timer = Timer::Instance()) GamePrefs::SetInt(RecorderKey::moneyTimeInt, timer->moneyTimeInt);
    OfflineReward::SetCurrentTime();
    if (const AutoMergePop* merge = AutoMergePop::Instance()) GamePrefs::SetInt(RecorderKey::AutoMergeTime, merge->remainTime);
    if (const AccelerateMergePop* accelerate = AccelerateMergePop::Instance())
        GamePrefs::SetInt(RecorderKey::AccelerateMergeTime, accelerate->remian);
    engine::Engine::Current()->GetScenes().LoadScene(kChallengeScene);
    engine::Time::SetTimeScale(1.0f);
}

void LevelMode::CheckChallengeAfter() {
    engine::Handle<LevelMode> self(this);
    Invoke("CheckChallenge", kCheckAfterSeconds, [self] {
        if (LevelMode* m = self.Get()) m->CheckChallenge();
    });
}

void LevelMode::CheckChallenge() {
    if (GamePrefs::GetInt(RecorderKey::DragGuide) == 0) return;
    engine::GameObject* badge = tip.Get();
    if (!badge) return;
    badge->SetActive(GamePrefs::GetInt(RecorderKey::RemainChallenge) > 0);
}

}  // namespace bulwark
