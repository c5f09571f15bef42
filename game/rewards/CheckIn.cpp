#include "game/rewards/CheckIn.h"

#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/RankPop.h"

namespace bulwark {

void CheckIn::OnOpenBtn() {
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio("clickBtn");
    OnClose();  // no page to show: closed at once
}

void CheckIn::OnClose() {
    if (GamePrefs::GetInt(RecorderKey::league) == 1 && GamePrefs::GetInt(RecorderKey::Signin) == 1) {
        GamePrefs::SetInt(RecorderKey::Signin, 2);
        RankPop::LevelBarSwap();
    }
}

}  // namespace bulwark
