#include "game/progression/Progress.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Alarm.h"
#include "game/combat/Ball3D.h"
#include "game/combat/Brick.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/Pool.h"
#include "game/modes/Battle.h"
#include "game/modes/BrickGuoQing.h"
#include "game/board/Plantform3D.h"
#include "game/combat/TankController.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/League.h"
#include "game/tutorial/GuideController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

Progress* Progress::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Progress>() : nullptr;
}

void Progress::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void Progress::Init() {
    // Seeded with their defaults by the first start.
    for (const engine::IntKey& key : {RecorderKey::CurrentLevel, RecorderKey::SliderValuePreservation})
        if (!GamePrefs::HasKey(key)) GamePrefs::SetInt(key, key.fallback);
    if (!GamePrefs::HasKey(RecorderKey::leagueProgress))
        GamePrefs::SetFloat(RecorderKey::leagueProgress, static_cast<float>(RecorderKey::leagueProgress.fallback));
    const auto* league = League::Instance();
    maxValue = league ? league->leagueTarget[static_cast<std::size_t>(League::CurrentLeague())] : 1.0f;
    value = std::clamp(GamePrefs::GetFloat(RecorderKey::leagueProgress), 0.0f, maxValue);
    if (auto* guide = GuideController::Instance()) guide->CheckCondition();
    if (auto* generator = BrickGenerate::Instance()) generator->GenerateNewBrick();
}

void Progress::UpdateValue(float v) {
    if (v < 0.0f) {
        engine::Log::Error("error");
        return;
    }
    value = std::clamp(value + v, 0.0f, maxValue);
    const int percent = maxValue > 0.0f ? static_cast<int>(value / maxValue * 100.0f) : 0;
    GamePrefs::SetInt(RecorderKey::SliderValuePreservation, percent);
    GamePrefs::SetFloat(RecorderKey::leagueProgress, value);
    if (ProgressFull())
        if (auto* challenge = BossChallenge::Instance(); challenge && !challenge->CheckBossChallengeFailed())
            challenge->DoBossChallenge();
}

void Progress::OnUpgradeLeague() {
    for (auto* shown : {&nextLeague, &suggestPop})
        if (engine::GameObject* go = shown->Get()) go->SetActive(false);
    GamePrefs::SetInt(RecorderKey::BOSSBTN_STATE, 1);
    GamePrefs::SetInt(RecorderKey::IsMove, 1);
    if (auto* league = League::Instance()) {
        league->LeagueUp();
        maxValue = league->leagueTarget[static_cast<std::size_t>(League::CurrentLeague())];
    }
    value = 0.0f;
    SliderSubtraction = maxValue / 100.0f;
    if (auto* data = DataManager::Instance()) {
        ++data->PassLevel;
        GamePrefs::SetInt(RecorderKey::PassLevel, data->PassLevel);
        data->RaiseCountersChanged();  // the milestone chests re-test their targets
    } else {
        GamePrefs::SetInt(RecorderKey::PassLevel, GamePrefs::GetInt(RecorderKey::PassLevel) + 1);
    }
    GamePrefs::SetInt(RecorderKey::CurrentLevel, GamePrefs::GetInt(RecorderKey::CurrentLevel) + 1);
    AllScreenKill();
    destroyNumber = 0;
}

void Progress::AllScreenKill() {
    if (!allScreenCD) return;
    allScreenCD = false;
    for (engine::GameObject* go : engine::Engine::Current()->FindGameObjectsWithTag("Brick")) {
        if (auto* brick = go->GetComponent<Brick>()) brick->AllDestroied();
        else if (auto* holiday = go->GetComponent<BrickGuoQing>()) holiday->AllDestroied();
        else engine::Engine::Current()->Destroy(go);
    }
    ClearBall();
    RotateFort();
    if (Alarm* alarm = Alarm::Instance()) alarm->StopAlarm();
    MultiHaptic::HapticHeavy();
    Invoke("ResetAllCD", 1.0f, [this] { allScreenCD = true; });
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("boomb");
}

void Progress::AllScreenKill(bool destroyTrigger) {
    if (!allScreenCD) return;
    AllScreenKill();
    ++destroyNumber;
}

void Progress::ClearBall() {
    engine::GameObject* holder = ballParent.Get();
    if (!holder) return;
    const auto balls = holder->GetTransform()->GetChildren();  // each give-back moves one away
    for (engine::Transform* t : balls) {
        engine::GameObject* go = t->GetGameObject();
        if (!go->IsActiveSelf()) continue;
        if (auto* body = go->GetComponent<engine::Rigidbody>()) body->velocity = glm::vec3(0.0f);
        if (auto* ball = go->GetComponent<Ball3D>()) {
            if (engine::GameObject* trail = ball->speed.Get()) trail->SetActive(false);
            ball->SetTrailColor(Ball3D::kTrailColor);
        }
        Pool::Give(go);
    }
}

void Progress::RotateFort() {
    if (Battle::IsBattling()) return;
    TankController::ReaimFrontRow();
}

void Progress::Describe(nlohmann::json& out) const {
    out["value"] = value;
    out["maxValue"] = maxValue;
}

void Progress::GetGold(float Double) {
    const BossChallenge* challenge = BossChallenge::Instance();
    if (Gold* gold = Gold::Instance()) gold->GetGold(Double * kReChallengeFactor * (challenge ? challenge->BossGold : 0.0f));
    if (Menu3D* menu = Menu3D::Instance())
        if (engine::GameObject* marker = menu->tip.Get()) marker->SetActive(false);
    if (engine::GameObject* pop = suggestPop.Get()) pop->SetActive(false);
    AllScreenKill();
    destroyNumber = 0;
}

}  // namespace bulwark
