/*
 * Keeps the pointer and interactable state of a control and shows it as a tint on a graphic.
 * Pointer events and SetInteractable change the flags, GetSelectionState reduces them to one
 * state, and UpdateVisualState writes that state's colour. Enabling registers the control with the
 * UiSystem, and disabling removes it and clears the pointer flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace engine {

// A copy starts released and outside: it is a new control, not the pressed original.
Selectable::Selectable(const Selectable& other)
    : UiBehaviour(other), transition(other.transition), colors(other.colors), targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

// Walks from this object up to the root. The first enabled group that forbids interaction decides,
// and a group that ignores its parents ends the walk only after its own flag has been checked.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = GetTransform(); t; t = t->GetParent()) {
        const auto* rt = t->GetGameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        for (const auto& part : rt->GetParts()) {
            // The kind test must come before the static_cast below, which relies on it.
            if (part.kind != RectTransform::PartKind::CanvasGroup || !part.behaviour->IsActiveAndEnabled()) continue;
            const auto* g = static_cast<const CanvasGroup*>(part.behaviour);
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    UpdateVisualState();
}

// The order sets the priority. A press dragged outside shows as Normal and becomes Pressed again
// when the pointer returns, since pointerDown_ lasts until release.
Selectable::SelectionState Selectable::GetSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    glm::vec4 c = colors.normalColor;
    switch (GetSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // A multiplier above 1 can push channels out of range: 0.78 times 2 is cut to 1.
    g->tint = glm::clamp(c * colors.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
}

void Selectable::Awake() {
    UiBehaviour::Awake();
    if (!targetGraphic) targetGraphic = GetGameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Engine::Current()->Get<UiSystem>().AddSelectable(this);
    UpdateVisualState();
}

void Selectable::OnDisable() {
    // The engine may already be gone when a control is disabled, so it is checked here.
    if (Engine* e = Engine::Current()) e->Get<UiSystem>().RemoveSelectable(this);
    pointerDown_ = pointerInside_ = false;
    // White leaves the graphic's own colour unchanged while no control drives it.
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->tint = glm::vec4(1.0f);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pointerDown_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pointerDown_ = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    pointerInside_ = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointerInside_ = false;
    UpdateVisualState();
}

void Selectable::Describe(nlohmann::json& out) const { out["interactable"] = IsInteractable(); }

void Selectable::RebindReferences(const GameObject& original, GameObject& copy) {
    targetGraphic.Rebind(original, copy);
}

}  // namespace engine
