#include "game/rewards/TurnTable.h"

#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/RankPop.h"

namespace bulwark {

void TurnTable::OnOpenBtn() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    OnClose();  // no wheel to show: closed at once
}

void TurnTable::OnClose() {
    if (GamePrefs::GetInt(RecorderKey::league) == 5 && GamePrefs::GetInt(RecorderKey::Turntable) == 1) {
        GamePrefs::SetInt(RecorderKey::Turntable, 2);
        RankPop::LevelBarSwap();
    }
}

}  // namespace bulwark
