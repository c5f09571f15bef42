#include "game/rewards/AchievementSystem.h"

#include "game/foundation/RecorderKey.h"
#include "game/foundation/GamePrefs.h"
#include "engine/core/Engine.h"

#include <string>

namespace bulwark {

void AchievementSystem::AddCurTaskNum(int id, int num) {
    if (!engine::Engine::Current()) return;
    const auto key = IndexedKey::CurTaskNum.At(id);
    GamePrefs::SetInt(key, GamePrefs::GetInt(key) + num);
}

void AchievementSystem::OnFortGenerate(int fortLv, int num) {
    // The achievement items that count forts reaching these levels.
    switch (fortLv) {
        case 4: AddCurTaskNum(2, num); break;
        case 7: AddCurTaskNum(3, num); break;
        case 11: AddCurTaskNum(4, num); break;
        case 15: AddCurTaskNum(5, num); break;
        case 18: AddCurTaskNum(6, num); break;
        case 20: AddCurTaskNum(7, num); break;
        default: break;
    }
}

}  // namespace bulwark
