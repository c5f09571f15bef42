/*
 * Computes boost grants, refuses them at the ceiling, drives the fill bars and shows the burst. A
 * caller works out the grant first and passes it to the cap test before it charges or plays
 * anything. The tweens here run in real time, so they go on in a pop that stops the game clock.
 */
#include "game/progression/BoostGrant.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/TipPop.h"
#include "game/progression/SelectBuffPop.h"

#include <algorithm>

namespace bulwark::boost {

int GrantSeconds(int ownBuff, int base) {
    // Each buff is cut to whole seconds on its own: buffs of 10.6 and 5.7 add 15, not 16.
    return base + static_cast<int>(SelectBuffPop::GetBuffValue(SelectBuffPop::kBoostSeconds)) +
           static_cast<int>(SelectBuffPop::GetBuffValue(ownBuff));
}

void MaximumTimeTip() { TipPop::GenerateTip("MaximumTime"); }

bool RefusedAtCap(int remaining, int grant) {
    // Landing exactly on the ceiling is refused too: 3420 + 180 fails, 3419 + 180 passes.
    if (remaining + grant < kMaxSeconds) return false;
    MaximumTimeTip();
    return true;
}

void FillTo(const engine::Handle<engine::Image>& bar, float amount) {
    engine::Image* image = bar.Get();
    if (!image) return;
    engine::Tweens::DoValue<float>(
        image, [](engine::Image& i) { return i.fillAmount; },
        [](engine::Image& i, float v) { i.fillAmount = std::clamp(v, 0.0f, 1.0f); }, amount, 0.5f)
        .SetUpdate(true);
}

void FillNow(const engine::Handle<engine::Image>& bar, float amount) {
    if (engine::Image* image = bar.Get()) image->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void PlayEffect(const std::string& name) {
    PSManager* ps = PSManager::Instance();
    auto* engine = engine::Engine::Current();
    if (!ps || !engine) return;
    engine::GameObject* effect = engine->GetTemplates().Instantiate(name, glm::vec3(0.0f, 1.0f, 0.0f),
                                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    if (!effect) return;
    // The tween below moves nothing and serves as a timer; the handle covers an effect that is
    // destroyed before it ends.
    engine::Handle<engine::GameObject> handle(effect);
    // Real time: a grant made in a pausing pop must not leave its burst standing.
    engine::Tweens::DoFloat([] { return 0.0f; }, [](float) {}, 1.0f, 2.0f, effect)
        .SetUpdate(true)
        .OnComplete([handle] {
            if (engine::GameObject* go = handle.Get()) engine::Engine::Current()->Destroy(go);
        });
}

}  // namespace bulwark::boost
