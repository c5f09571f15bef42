/*
 * Draws the level select's progress and stores the attack bonus that goes with it. `Awake`
 * registers the instance that `Instance` looks up, and `Start` runs `CheckPoint`, which sizes the
 * bar, shows the current stage's marker and saves the bonus.
 */
#include "game/modes/ChallengeSlider.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/Challenge.h"

#include <algorithm>

namespace bulwark {

ChallengeSlider* ChallengeSlider::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ChallengeSlider>() : nullptr;
}

// Levels 1 to 12 are stage 0, 13 is stage 1 and 49 is stage 4; the clamp holds 61 and above at 4.
int ChallengeSlider::StageOf(int a) { return std::clamp((a - 1) / 12, 0, 4); }

void ChallengeSlider::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void ChallengeSlider::Start() { CheckPoint(); }

void ChallengeSlider::CheckPoint() {
    const int a = Challenge::MaxUnLockLv();
    if (engine::GameObject* bar = fg.Get()) {
        engine::Transform* t = bar->GetTransform();
        const glm::vec3 s = t->GetLocalScale();
        // Level 1 gives an empty bar and level 26 half a bar.
        t->SetLocalScale({static_cast<float>(a - 1) / 50.0f, s.y, s.z});
    }
    const int stage = StageOf(a);
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* marker = points[i].Get();
        if (!marker) continue;
        const bool shown = static_cast<int>(i) == stage;
        marker->SetActive(shown);
        if (shown) SavePointAdd();
    }
    // Without markers the bonus is still the stage's.
    if (points.empty()) SavePointAdd();
}

// Level 30 is stage 2 and stores 2.6. In stage 0 the stored value is left alone.
void ChallengeSlider::SavePointAdd() {
    const int stage = StageOf(Challenge::MaxUnLockLv());
    if (stage == 0) return;
    GamePrefs::SetFloat(RecorderKey::pointAdd, kPointAdd[static_cast<std::size_t>(stage)]);
}

}  // namespace bulwark
