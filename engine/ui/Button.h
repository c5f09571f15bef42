#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A control that calls its listeners when clicked: pressed and released over it, while it
/// is interactable (a press that was cancelled or turned into a drag clicks nothing).
class Button : public Selectable {
public:
    UiEvent<> onClick;

    /// Clicks from code (as a click by the pointer would, when interactable and live).
    void Press();

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
