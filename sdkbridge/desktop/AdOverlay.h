#pragma once
#include "engine/core/Component.h"
#include "sdkbridge/desktop/DesktopHost.h"

#include <memory>
#include <string>

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace bulwark::sdk {

/// The desktop's ad: a full-screen "Ad" overlay (object "AdOverlay", in the scene that
/// survives scene changes) drawn by a canvas of its own above everything else, so it takes
/// every tap meant for the game below. It shows a countdown in real time and one of two
/// buttons: "AdOverlay/Skip" while it counts, "AdOverlay/Close" once it is done. Close
/// reports the ad watched, Skip not watched. In the automatic modes it presses its own button.
/// As a phone's full-screen ad does, it holds the game still while it is up: the host raises
/// the application pause when it opens it and the resume when it closes, and the overlay keeps
/// the time scale at 0 at the end of every frame, giving back the scale the game last asked for
/// (a pop that closes behind it sets one) when it finishes.
class AdOverlay : public engine::Behaviour {
public:
    /// Builds the overlay with its canvas, texts and buttons.
    /// `unit` names the unit shown ("aster / vid-aster-1"), on screen and in `Describe`.
    static AdOverlay* Create(engine::Engine& engine, const std::shared_ptr<DesktopHost::Link>& link, AdAnswer answer,
                             double seconds, double autoSkipSeconds, const std::string& unit = "");

    void Update() override;
    void LateUpdate() override;
    void Describe(nlohmann::json& out) const override;

    /// The player's buttons (ignored when that button is not offered now).
    void OnClose();
    void OnSkip();

    [[nodiscard]] double GetRemainingSeconds() const noexcept { return remaining_; }
    /// The countdown's text ("5", ..., "1"; "" once it is done).
    [[nodiscard]] std::string GetCountdownText() const;

private:
    void Finish(bool watched);
    float heldScale_ = 1.0f;  ///< the time scale to give back
    bool holding_ = false;
    void RefreshButtons();

    std::weak_ptr<DesktopHost::Link> link_;
    AdAnswer answer_ = AdAnswer::Player;
    double remaining_ = 5.0;
    double autoSkip_ = 1.0;
    double elapsed_ = 0.0;
    bool finished_ = false;
    std::string unit_;
    engine::Handle<engine::Text> countdownText_;
    engine::Handle<engine::GameObject> skipButton_, closeButton_;
};

}  // namespace bulwark::sdk
