#include "game/rewards/GameReview.h"

#include "engine/core/Log.h"

namespace bulwark {

namespace {
int asked = 0;
}

void GameReview::GoodGameGuide() {
    ++asked;
    engine::LogLine() << "rating prompt due";
}

int GameReview::TimesAsked() noexcept { return asked; }

}  // namespace bulwark
