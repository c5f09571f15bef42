#include "game/progression/BossChallenge.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/progression/GameFaildLanguge.h"

namespace bulwark {

BossChallenge* BossChallenge::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BossChallenge>() : nullptr;
}

void BossChallenge::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    failTimeStamp = GamePrefs::GetFloat("challenge_fail_date");
}

void BossChallenge::DoBossChallenge() {
    if (inChallenge) return;
    inChallenge = true;
    GamePrefs::SetInt("bossbtn_state", 0);
    if (auto* generator = BrickGenerate::Instance()) generator->OnLevelFulled();
}

void BossChallenge::ShowLose() {
    const int n = GamePrefs::HasKey("gameFaildTimes") ? GamePrefs::GetInt("gameFaildTimes") % 10 : 0;
    GamePrefs::SetInt("gameFaildTimes", n + 1);
    if (auto* data = DataManager::Instance()) {
        ++data->LoseCount;
        GamePrefs::SetInt("LoseCount", data->LoseCount);
        data->RaiseCountersChanged();
    }
    if (engine::GameObject* pop = gameFaildPop.Get()) {
        pop->SetActive(true);
        if (auto* panel = pop->GetComponent<GameFaildLanguge>()) panel->SetTimes(n);
    }
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("challengeFail");
}

void BossChallenge::EnemyCommingPop() {
    engine::GameObject* banner = enemyCommingPop.Get();
    if (!banner) return;
    banner->SetActive(true);
    if (GamePrefs::GetInt("audioSwitch") == 1)
        if (auto* sound = banner->GetComponent<engine::AudioSource>()) sound->Play();
    engine::Handle<engine::GameObject> h(banner);
    CancelInvoke("HideBanner");
    Invoke("HideBanner", kBannerSeconds, [h] {
        if (auto* go = h.Get()) go->SetActive(false);
    });
}

}  // namespace bulwark
