#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace engine {
struct AsyncOperation;
class Slider;
}

namespace bulwark {

/// The loading screen: shows the title in the player's language, waits one second, loads
/// the main scene in the background behind a smoothly filling bar, and lets the scene switch
/// in only once the bar shows 98 %.
class InitLoading : public engine::Behaviour {
public:
    static constexpr float kSmoothing = 1.5f;    ///< the bar closes this share of its gap per second
    static constexpr float kSwitchAt = 0.98f;    ///< the bar value at which the main scene may switch in
    static constexpr float kWaitSeconds = 1.0f;  ///< game time before the load starts

    engine::Handle<engine::GameObject> title;  ///< shows the chosen title
    std::string shownTitle;                 ///< the title sprite chosen
    std::string titleCH = "titleCH";  ///< Simplified Chinese title sprite
    std::string titleEN = "titleEN";  ///< English title sprite
    std::string titleTC = "titleTC";  ///< Traditional Chinese title sprite
    engine::Handle<engine::Slider> percent;  ///< the progress bar, 0 to 1
    std::shared_ptr<engine::AsyncOperation> async;
    float progress = 0.0f;    ///< the load's progress as the bar follows it (1 once it reaches 0.9)
    float percentVal = 0.0f;  ///< the value shown on the bar
    bool changeScene = false; ///< from the start of the load until the switch is allowed

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// The value the bar shows.
    [[nodiscard]] float GetBarValue() const;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine LoadScene();
    void ShowOnBar(float value);

    bool loadStarted_ = false;
};

}  // namespace bulwark
