/*
 * Hooks a vibration to the button beside it and reads the preference at each press, so a changed
 * setting applies at once.
 */
#include "game/foundation/TapticUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/RecorderKey.h"

namespace bulwark {

void TapticUI::OnEnable() {
    auto* button = GetGameObject()->GetComponent<engine::Button>();
    if (!button) return;
    // Without this, each new showing would add another listener and one press would vibrate
    // several times.
    if (!listener_.IsNull()) button->onClick.RemoveListener(listener_);
    listener_ = button->onClick.AddListener(this, [] {
        if (GamePrefs::GetInt(RecorderKey::vibration) == 1) MultiHaptic::HapticLight();
    });
}

}  // namespace bulwark
