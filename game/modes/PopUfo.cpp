/*
 * Blinks the Image on its own game object without end: each cycle starts a fade to transparent,
 * whose completion starts the fade back to opaque.
 */
#include "game/modes/PopUfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace bulwark {

namespace {

engine::Tween& Alpha(engine::Image* image, float to) {
    return engine::Tweens::DoValue<float>(
               image, [](engine::Image& i) { return i.color.a; }, [](engine::Image& i, float a) { i.color.a = std::clamp(a, 0.0f, 1.0f); }, to, 0.45f)
        .SetUpdate(true);
}

}  // namespace

void PopUfo::OnEnable() { StartRoutine(Blink(), "Blink"); }

engine::Routine PopUfo::Blink() {
    for (;;) {
        if (auto* image = GetGameObject()->GetComponent<engine::Image>()) {
            engine::Handle<engine::Image> h(image);
            Alpha(image, 0.0f).OnComplete([h] {
                if (engine::Image* i = h.Get()) Alpha(i, 1.0f);
            });
        }
        // The wait runs alongside the fades, not after them: 0.45 s out plus 0.45 s back fill the
        // 0.9 s, so the next cycle starts about when this one ends.
        co_await engine::WaitRealtime{0.9f};
    }
}

}  // namespace bulwark
