#include "game/tutorial/GuideManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

GuideManager* GuideManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideManager>() : nullptr;
}

void GuideManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void GuideManager::StopBuyGuide() { buyGuiding = false; }

void GuideManager::MergeGuide() {
    // The merge hint's finger comes with the finger hints; until then the two forts are only
    // remembered, and the flag stays clear so that no press is refused for a hint nobody sees.
}

void GuideManager::OnFortsMerged() {
    if (GamePrefs::GetInt(RecorderKey::MergeGuide) == 0) GamePrefs::SetInt(RecorderKey::MergeGuide, 1);
}

void GuideManager::BombGuide() {
    // Waits for the finger hints (see the header): no pause, no flag.
}

void GuideManager::StopBombGuide() {
    if (!bombGuiding) return;
    bombGuiding = false;
    engine::Time::SetTimeScale(1.0f);
}

// The finger of these hints comes with the finger hints; ending one clears its flag.
void GuideManager::SpeedUpGuide() {}

void GuideManager::StopSpeedUpGuide() { speedupGuiding = false; }

void GuideManager::StopAccelerateGuide() { accelerateGuiding = false; }

void GuideManager::StopAutoGuide() { automergeGuiding = false; }

void GuideManager::StopTurntableGuide() { turntableGuiding = false; }
void GuideManager::StopBattleGuide() {}

}  // namespace bulwark
