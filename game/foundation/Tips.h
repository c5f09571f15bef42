#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/UIText.h"

#include <glm/vec4.hpp>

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
    static constexpr float kRise = 0.35f;  ///< world height gained while fading in
    static constexpr float kTop = 0.75f;   ///< world height above the start where it vanishes

    // Template data.
    engine::Handle<UIText> StringText;           ///< the message
    engine::Handle<engine::GameObject> Dotw;     ///< the part that moves
    engine::Handle<engine::Image> BG;            ///< fades with the text
    engine::Handle<engine::Text> BGText;
    glm::vec4 BGcolor{0.0f, 0.0f, 0.0f, 0.8f};
    glm::vec4 TextColor{1.0f};

    /// Plays the warning sound as the toast appears.
    void OnEnable() override;
    /// A toast deactivated before its end stops moving and drops this behaviour.
    void OnDisable() override;
    /// Shows `value` (a key or a text) and starts the motion.
    void SetData(const std::string& value);
    /// Sets the alpha of the background and the text, keeping their colours.
    void SetAlpha(float value);

private:
    void Phase(int phase);

    float startHeight_ = 0.0f;
};

}  // namespace bulwark
