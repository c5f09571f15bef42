#include "game/rewards/SpeedUpGrant.h"

#include "game/board/ShootShop3D.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <algorithm>

namespace bulwark {

// The boost's countdown keeps its seconds under "moneyTimeInt"; a grant writes the new total
// there, and the countdown reads it on its next tick.
int SpeedUpSecondsLeft() {
    const ShootShop3D* shop = ShootShop3D::Instance();
    if (!shop || !shop->speedUp) return 0;
    return std::clamp(GamePrefs::GetInt(RecorderKey::moneyTimeInt), 0, kSpeedUpCap);
}

void RunSpeedUp(int seconds) {
    ShootShop3D* shop = ShootShop3D::Instance();
    if (!shop) return;
    if (!shop->speedUp) shop->StartSpeedUp();
    GamePrefs::SetInt(RecorderKey::moneyTimeInt, std::clamp(seconds, 0, kSpeedUpCap));
}

int TurnTableSpeedUpSeconds(int left) {
    if (left <= 0) return 180;
    if (left >= 3301) return kSpeedUpCap;
    return left + 180;
}

int CheckInSpeedUpSeconds(int left, int grant) {
    if (left > 3300) return kSpeedUpCap;
    return std::min(std::max(left, 0) + grant, kSpeedUpCap);
}

}  // namespace bulwark
