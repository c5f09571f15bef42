#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace bulwark {

/// Opens and closes the settings page as a pop that pauses the game without counting: it
/// scales up from 0 in 0.2 s (out-back, real time) over its dimming mask and scales away in
/// 0.2 s (in-back); the page, the mask and a time scale of 1 come back at the end. A press
/// during a tween that asks for what is already under way is ignored.
class Setting : public engine::Behaviour {
public:
    static constexpr float kTweenSeconds = 0.2f;

    engine::Handle<engine::GameObject> settingPop;  ///< the page (what is shown)
    engine::Handle<engine::GameObject> panel;       ///< what scales; the page itself when unset
    engine::Handle<engine::GameObject> mask;        ///< the dimming mask

    /// The scene's page, or null when the scene has none.
    [[nodiscard]] static Setting* Instance();
    void Awake() override;

    void OpenSetting();
    void CloseSetting();
    [[nodiscard]] bool IsShowing() const noexcept { return showing_; }

private:
    bool showing_ = false;  ///< opened or opening
    bool closing_ = false;
};

}  // namespace bulwark
