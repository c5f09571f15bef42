/*
 * Holds the enabled toggles of a group and turns the others off when one goes on. It writes their
 * state directly instead of going through Toggle::Set, which would refuse to turn off the toggle
 * that is on when allowSwitchOff is false.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    // Handles of destroyed toggles are dropped on the way, and a toggle already listed is not
    // added twice.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Copy: a listener may move toggles between groups.
    const auto toggles = toggles_;
    for (const auto& h : toggles) {
        Toggle* t = h.Get();
        // The state is read at its turn, since an earlier listener may have destroyed or changed
        // this toggle.
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& h) { return h && h->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::GetActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

// Works whatever allowSwitchOff says.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    const auto toggles = toggles_;
    for (const auto& h : toggles)
        if (Toggle* t = h.Get(); t && t->isOn_) {
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

}  // namespace engine
