#include "game/foundation/Tips.h"

#include "engine/core/Engine.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/LanguageManager.h"

namespace bulwark {

void Tips::OnEnable() {
    if (auto* audio = BuyBtnAudio::Instance()) audio->PlaySound(BuyBtnSound::Warn);
}

void Tips::OnDisable() { StopAllRoutines(); }

void Tips::SetData(const std::string& value) {
    message_ = LanguageManager::Translate(value);
    StartRoutine(
        [](engine::GameObject* self) -> engine::Routine {
            co_await engine::WaitRealtime{kLifeSeconds};
            engine::Engine::Current()->Destroy(self);
        }(GetGameObject()),
        "Motion");
}

}  // namespace bulwark
