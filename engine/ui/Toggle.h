#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// An on/off control: a click flips it (within its group's rules); `graphic` (the check
/// mark) is shown while on, by its tint alpha.
class Toggle : public Selectable {
public:
    SubtreeRef<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const noexcept { return isOn_; }
    /// Sets the state; listeners hear it only when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    [[nodiscard]] ToggleGroup* GetGroup() const;
    void SetGroup(ToggleGroup* group);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void RebindReferences(const GameObject& original, GameObject& copy) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
