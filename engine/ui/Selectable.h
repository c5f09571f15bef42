#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/SubtreeRef.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

namespace engine {

/// Base of the controls the pointer operates (Button, Toggle, Slider, Dropdown,
/// InputField): an interactable flag combined with the CanvasGroups above, the pointer
/// state (inside, pressed) and a colour transition on a target graphic.
///
/// The colour for the state multiplies the target graphic's `tint` (its `color` stays the
/// game's): disabled while not interactable, else pressed while held with the pointer
/// inside, else highlighted while the pointer is inside, else normal.
class Selectable : public UiBehaviour {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        glm::vec4 normalColor{1.0f};
        glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    Selectable() = default;
    Selectable(const Selectable& other);

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SubtreeRef<Graphic> targetGraphic;  ///< null at Awake: the Graphic on this object

    /// The own flag and every enclosing CanvasGroup (while enabled) allowing interaction.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool GetInteractableSelf() const noexcept { return interactable_; }
    void SetInteractable(bool interactable);
    [[nodiscard]] SelectionState GetSelectionState() const;
    [[nodiscard]] bool IsPointerInside() const noexcept { return pointerInside_; }
    [[nodiscard]] bool IsPointerDown() const noexcept { return pointerDown_; }
    /// Applies the colour of the current state to the target graphic (the UI system calls
    /// this at the end of every frame, so changes of the CanvasGroups above show too).
    void UpdateVisualState();

    /// The event system selected or deselected this object (keyboard focus).
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void RebindReferences(const GameObject& original, GameObject& copy) override;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
