/*
 * Accepts a pointer release and does nothing with it.
 */
#include "game/board/FortReset.h"

#include "game/board/TankMerge.h"

namespace bulwark {

void FortReset::OnPointerUp(const engine::PointerEvent&) {}

}  // namespace bulwark
