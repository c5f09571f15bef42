/*
 * Ties a warning sound and a timed self-removal to an object's activation.
 */
#include "game/foundation/FullTip.h"

#include "engine/core/Engine.h"
#include "game/foundation/BuyBtnAudio.h"

namespace bulwark {

void FullTip::OnEnable() {
    if (auto* audio = BuyBtnAudio::Instance()) audio->PlaySound(BuyBtnSound::Warn);
    // The object is passed as a parameter because captures would die with the temporary lambda
    // when the routine suspends.
    StartRoutine(
        [](engine::GameObject* self) -> engine::Routine {
            co_await engine::WaitRealtime{kLifeSeconds};
            engine::Engine::Current()->Destroy(self);
        }(GetGameObject()),
        "Remove");
}

}  // namespace bulwark
