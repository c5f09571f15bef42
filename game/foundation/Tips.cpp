/*
 * Animates one toast through three chained phases: rise, hold and fade. SetData fills in the text,
 * records the colours and the starting height, and starts phase 1; each finished phase starts the
 * next, and the last destroys the toast. A single move tween drives both height and alpha, since
 * its update callback sets the colours.
 */
#include "game/foundation/Tips.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/BuyBtnAudio.h"

#include <algorithm>

namespace bulwark {

void Tips::OnEnable() {
    if (auto* audio = BuyBtnAudio::Instance()) audio->PlaySound(BuyBtnSound::Warn);
}

void Tips::OnDisable() {
    if (auto* dotw = Dotw.Get()) engine::Tweens::Kill(dotw->GetTransform());
    engine::Engine::Current()->Destroy(this);
}

void Tips::SetData(const std::string& value) {
    if (auto* text = StringText.Get()) text->SetKey(value);
    if (auto* bg = BG.Get()) BGcolor = bg->color;
    if (auto* text = BGText.Get()) TextColor = text->color;
    engine::GameObject* dotw = Dotw.Get();
    if (!dotw) return;
    // Must be read before phase 1 starts, since the targets of all three phases are measured from
    // this height.
    startHeight_ = dotw->GetTransform()->GetPosition().y;
    engine::Tweens::Kill(dotw->GetTransform());
    Phase(1);
}

void Tips::SetAlpha(float value) {
    const float a = std::clamp(value, 0.0f, 1.0f);
    if (auto* bg = BG.Get()) bg->color = {BGcolor.r, BGcolor.g, BGcolor.b, a};
    if (auto* text = BGText.Get()) text->color = {TextColor.r, TextColor.g, TextColor.b, a};
}

void Tips::Phase(int phase) {
    engine::GameObject* dotw = Dotw.Get();
    if (!dotw) return;
    // The toast can be destroyed while its tween runs, so the callbacks test a handle instead of
    // using `this`.
    engine::Handle<Tips> self(this);
    // Phases 1 and 2 share one target, so the second tween moves nothing and serves as the hold.
    const float to = startHeight_ + (phase == 3 ? kTop : kRise);
    const float seconds = phase == 1 ? kRiseSeconds : phase == 2 ? kHoldSeconds : kFadeSeconds;
    // Real time, so a toast raised while the game is paused still comes and goes.
    engine::Tweens::DoMoveY(dotw->GetTransform(), to, seconds)
        .SetUpdate(true)
        .OnUpdate([self, phase](float elapsed) {
            // A value of 0.25 gives alpha 0.25 while rising and 0.75 while fading; SetAlpha clamps
            // anything outside 0 to 1.
            if (self) self->SetAlpha(phase == 1 ? elapsed : phase == 2 ? 1.0f : 1.0f - elapsed);
        })
        .OnComplete([self, phase] {
            if (!self) return;
            if (phase < 3) {
                // Makes the toast fully opaque before the next phase, whatever value the last
                // update left.
                self->SetAlpha(1.0f);
                self->Phase(phase + 1);
                return;
            }
            self->SetAlpha(0.0f);
            engine::Engine::Current()->Destroy(self->GetGameObject());
        });
}

}  // namespace bulwark
