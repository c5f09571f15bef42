/*
 * Counts its calls in one process-wide counter, which starts at 0.
 */
#include "game/rewards/GameReview.h"

namespace bulwark {

namespace {
int asked = 0;
}

void GameReview::GoodGameGuide() { ++asked; }

int GameReview::TimesAsked() noexcept { return asked; }

}  // namespace bulwark
