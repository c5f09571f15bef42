/*
 * Puts an empty click listener on the button of its own object at each enable, removing the
 * earlier one first so that repeated enabling never stacks a second.
 */
#include "game/foundation/AudioClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace bulwark {

void AudioClick::OnEnable() {
    auto* button = GetGameObject()->GetComponent<engine::Button>();
    if (!button) return;
    if (!listener_.IsNull()) button->onClick.RemoveListener(listener_);
    listener_ = button->onClick.AddListener(this, [] {});
}

}  // namespace bulwark
