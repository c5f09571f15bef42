/*
 * Slides the star shop down through `StarShop::SlideIn`, which refreshes the balance label.
 */
#include "game/rewards/StarGetNew.h"

#include "engine/ui/Text.h"
#include "game/rewards/StarShop.h"

namespace bulwark {

void StarGetNew::OpenStarNew() { StarShop::SlideIn(starShop.Get(), starText.Get()); }

}  // namespace bulwark
