#pragma once
#include "engine/core/Component.h"
#include "sdkbridge/desktop/DesktopHost.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Engine;
class Scene;
class Text;
}  // namespace engine

namespace bulwark::sdk {

/// The desktop's ad: a full-screen "Ad" overlay (object "AdOverlay", in the scene that
/// survives scene changes, drawn by its own canvas above everything) with a countdown in
/// real time and two buttons, Skip while it counts and Close once it is done. Close reports
/// the ad watched, Skip not watched. In the automatic modes it presses its own button.
/// Scripts and tests tap "AdOverlay/Skip" and "AdOverlay/Close", tap targets that stand
/// clear of the game's field.
class AdOverlay : public engine::Behaviour {
public:
    static constexpr glm::vec3 kClearOfTheField{0.0f, 45.0f, -30.0f};

    /// Builds the overlay and its buttons.
    static AdOverlay* Create(engine::Engine& engine, const std::shared_ptr<DesktopHost::Link>& link, AdAnswer answer,
                             double seconds, double autoSkipSeconds);

    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// The player's buttons (ignored when that button is not offered now).
    void OnClose();
    void OnSkip();

    [[nodiscard]] double GetRemainingSeconds() const noexcept { return remaining_; }
    /// The countdown's text ("5", ..., "1"; "" once it is done).
    [[nodiscard]] std::string GetCountdownText() const;

private:
    void BuildScreen(engine::Scene& scene);
    void Finish(bool watched);
    void RefreshButtons();

    std::weak_ptr<DesktopHost::Link> link_;
    AdAnswer answer_ = AdAnswer::Player;
    double remaining_ = 5.0;
    double autoSkip_ = 1.0;
    double elapsed_ = 0.0;
    bool finished_ = false;
    engine::Handle<engine::Text> countdownText_;
    engine::Handle<engine::GameObject> skipButton_, closeButton_;
};

/// A button of the ad overlay: a click calls the overlay's Close or Skip.
class AdOverlayButton : public engine::Behaviour {
public:
    enum class Kind { Close, Skip };
    AdOverlayButton() = default;
    explicit AdOverlayButton(Kind kind) : kind_(kind) {}
    void OnPointerClick(const engine::PointerEvent&) override;

private:
    Kind kind_ = Kind::Close;
};

}  // namespace bulwark::sdk
