#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Toggle;

/// At most one of its toggles is on; turning one on turns the others off. Without
/// `allowSwitchOff` the one that is on cannot be turned off by clicking it.
class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> GetActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Called by toggles.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* on, bool notify);

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
