/*
 * Turns by unscaled frame time, so pausing or slowing the game does not affect it.
 */
#include "game/foundation/RankVorl.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace bulwark {

void RankVorl::Update() { GetTransform()->Rotate({0.0f, kDegreesPerSecond * engine::Time::UnscaledDeltaTime(), 0.0f}); }

}  // namespace bulwark
