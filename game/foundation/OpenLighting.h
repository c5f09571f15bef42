#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace bulwark {

/// A button that waits 1.8 s of real time when pressed and changes nothing.
class OpenLighting : public engine::Behaviour {
public:
    static constexpr float kWaitSeconds = 1.8f;
    void Click();
    [[nodiscard]] bool IsWaiting() const noexcept { return waiting_; }

private:
    engine::Routine Wait();
    bool waiting_ = false;
};

}  // namespace bulwark
