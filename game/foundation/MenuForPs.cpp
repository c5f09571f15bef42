/*
 * Turns the named events of a reward box's animation into particles, sounds and a delayed ending.
 * The last event, PsDone, starts a routine that waits, notifies the owner and then hides the
 * effect's objects.
 */
#include "game/foundation/MenuForPs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/BuyBtnAudio.h"

#include <utility>

namespace bulwark {

namespace {

void BoxSound(BuyBtnSound sound) {
    if (BuyBtnAudio* audio = BuyBtnAudio::Instance()) audio->PlaySound(sound);
}

}  // namespace

void MenuForPs::ShowPs() {
    if (engine::ParticleSystem* p = ps.Get()) p->GetGameObject()->SetActive(true);
}

void MenuForPs::PlaySound() { BoxSound(BuyBtnSound::BoxOpen); }

void MenuForPs::PlaySoundDone() { BoxSound(BuyBtnSound::BoxOpenDone); }

void MenuForPs::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "ShowPs") ShowPs();
    else if (eventName == "PlaySound") PlaySound();
    else if (eventName == "PlaySoundDone") PlaySoundDone();
    else if (eventName == "PsDone") PsDone();
}

void MenuForPs::PsDone() {
    // The lambda captures nothing and takes self as a parameter, which is kept in the coroutine's
    // frame; a capture would be lost with the temporary lambda.
    StartRoutine([](MenuForPs* self) -> engine::Routine {
        co_await engine::WaitRealtime{kEndSeconds};
        if (self->onFinish) {
            // Moved out and cleared before the call, so a new onFinish set inside the callback
            // survives.
            auto finish = std::move(self->onFinish);
            self->onFinish = nullptr;
            finish();
        }
        for (engine::ParticleSystem* p : {self->ps.Get(), self->bgps.Get()})
            if (p) p->GetGameObject()->SetActive(false);
        if (engine::GameObject* i = self->image.Get()) i->SetActive(false);
        self->GetGameObject()->SetActive(false);
    }(this));
}

}  // namespace bulwark
