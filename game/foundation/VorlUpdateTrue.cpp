/*
 * Switches the object's tweens to real time twice, at creation and again before the first frame.
 */
#include "game/foundation/VorlUpdateTrue.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace bulwark {

void VorlUpdateTrue::Awake() { engine::Tweens::GetManager().SetUpdateOf(GetGameObject(), true); }

void VorlUpdateTrue::Start() { engine::Tweens::GetManager().SetUpdateOf(GetGameObject(), true); }

}  // namespace bulwark
