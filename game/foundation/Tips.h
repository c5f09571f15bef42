#pragma once
#include "engine/core/Component.h"

#include <string>

namespace bulwark {

/// One toast object: shows its message, rises 0.35 while fading in (0.35 s), holds (0.2 s),
/// rises to 0.75 while fading out (0.6 s) and destroys itself, all on real time.
class Tips : public engine::Behaviour {
public:
    static constexpr float kRiseSeconds = 0.35f;
    static constexpr float kHoldSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kLifeSeconds = kRiseSeconds + kHoldSeconds + kFadeSeconds;

    /// Plays the warning sound as the toast appears.
    void OnEnable() override;
    /// A toast deactivated before its end loses its motion (it stays as it is).
    void OnDisable() override;
    /// Shows `value` (a key or a text) and starts the motion.
    void SetData(const std::string& value);
    [[nodiscard]] const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

}  // namespace bulwark
