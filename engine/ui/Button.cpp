/*
 * Pointer clicks and clicks from code share Press, which checks availability.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace engine
