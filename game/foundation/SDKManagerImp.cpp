/*
 * Supplies the bridge with a level, reading the league from GamePrefs at each call.
 */
#include "game/foundation/SDKManagerImp.h"

#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

int SDKManagerImp::GetGameLevel(bool isMax) { return isMax ? 50 : GamePrefs::GetInt(RecorderKey::league); }

}  // namespace bulwark
