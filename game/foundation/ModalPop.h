#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace bulwark {

/// The way every pop of the main scene opens and closes. Opening activates the pop (and
/// its mask), scales its panel up from 0 with an out-back ease on real time, sets the time
/// scale to 0 and, for a counting pop, adds 1 to `Gold::PopCount`. Closing scales the panel
/// to 0 with an in-back ease on real time; when that ends the pop (and mask) is deactivated,
/// the panel's scale is set back to 1, the time scale to 1 (closing any pop resumes the
/// game) and a counting pop takes its 1 back.
///
/// Presses are idempotent: an open while opening or open, or a close while closing or
/// closed, is ignored, and a pop counts itself at most once however it is pressed.
class ModalPop : public engine::Behaviour {
public:
    enum class State { Closed, Opening, Open, Closing };

    // Scene data.
    engine::Handle<engine::GameObject> panel;  ///< what scales; the pop's own object when unset
    engine::Handle<engine::GameObject> mask;   ///< the dimming mask, shown with the pop
    float openSeconds = 0.3f;
    float closeSeconds = 0.3f;
    float fullScale = 1.0f;    ///< the panel's open size (0.9 for some panels)
    bool counting = true;      ///< counts in `Gold::PopCount`
    bool pausesGame = true;    ///< sets the time scale to 0 while open
    std::function<void()> onOpened;  ///< after the open tween
    std::function<void()> onClosed;  ///< after the pop is deactivated

    /// Opens the pop; `byButton` plays "clickBtn" first.
    void Open(bool byButton = true);
    /// Closes the pop; `byButton` plays "clickBtn" first.
    void Close(bool byButton = true);

    [[nodiscard]] State GetState() const noexcept { return state_; }
    [[nodiscard]] bool IsShowing() const noexcept { return state_ == State::Opening || state_ == State::Open; }

    void Describe(nlohmann::json& out) const override;

private:
    [[nodiscard]] engine::GameObject* Panel() const;
    void Finish(State from);

    State state_ = State::Closed;
    bool counted_ = false;
};

}  // namespace bulwark
