#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace bulwark {

class UIText;

/// The lightning refill pop: opened by the side menu when a lightning tap finds no charge. It
/// pauses the game, plays the thunder sound and says how many charges a refill gives; its
/// video button is the side menu's refill. It does not count in `Gold::PopCount`.
class ShanDianSkillPop : public engine::Behaviour {
public:
    [[nodiscard]] static ShanDianSkillPop* Instance();

    // Scene data.
    engine::Handle<engine::GameObject> child;  ///< the panel that scales in and out
    std::string elect = "thunder";             ///< the thunder clip
    engine::Handle<UIText> des;                 ///< "SkillThunderDec" with the charge maximum

    static constexpr float kSeconds = 0.3f;
    static constexpr float kOpenScale = 0.9f;

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Opens the pop (a second call while it shows only refreshes the text).
    void Show();
    /// Closes it: the game resumes at once, the panel shrinks, then the pop hides.
    void Close();

    [[nodiscard]] bool IsShowing() const noexcept { return showing_; }

private:
    engine::Handle<engine::AudioSource> audioSource;
    bool showing_ = false;
};

}  // namespace bulwark
