/*
 * Starts one endless yoyo scale punch on its own transform when the component starts.
 */
#include "game/modes/EventPS.h"

#include "engine/tween/Tweens.h"

namespace bulwark {

void EventPS::Start() {
    engine::Tweens::DoPunchScale(GetTransform(), glm::vec3(0.1f), 0.5f, 3, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace bulwark
