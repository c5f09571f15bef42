/*
 * Keeps an on/off state and mirrors it in the check mark's alpha and, on request, to listeners.
 * Clicks and the public setters end in Set, which applies the group's rule before changing
 * anything. A toggle is registered with its group only while enabled, and joining while on turns
 * the group's other toggles off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

#include <nlohmann/json.hpp>

namespace engine {

ToggleGroup* Toggle::GetGroup() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    // The group's rules count only while both the group and this toggle are active.
    const bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    // In a group that does not allow it, the one toggle that is on stays on.
    if (grouped && isOn_ && !on && !g->allowSwitchOff) return;
    if (isOn_ == on) return;
    isOn_ = on;
    // The state is already on here, so listeners of the toggles being turned off see this one as
    // on. Its own listeners run last.
    if (grouped && on) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this, true);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["isOn"] = isOn_;
}

void Toggle::RebindReferences(const GameObject& original, GameObject& copy) {
    Selectable::RebindReferences(original, copy);
    graphic.Rebind(original, copy);
}

}  // namespace engine
