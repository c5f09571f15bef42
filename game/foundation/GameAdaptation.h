#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <glm/vec3.hpp>

#include <vector>

namespace bulwark {

/// Fits the main camera and a few interface elements to the screen's shape (height / width
/// = a). Tall phones (a > 1.75) place the camera between `pos755` (a = 1.76) and `pos1124`
/// (a = 2.16), on the line through both; wider screens keep the camera, draw it between equal
/// side bars and let the canvas match the screen's height. It keeps the screen awake and,
/// once the services facade exists, listens for the banner and asks for it from league 1:
/// a shown banner takes the top 5 % of the screen from the camera.
///
/// The fit runs before the first frame and again whenever the screen size changes, always
/// from the positions recorded at the start, so resizing back and forth ends where it began.
class GameAdaptation : public engine::Behaviour {
public:
    static constexpr float kAspectAt755 = 1.76f;
    static constexpr float kAspectAt1124 = 2.16f;
    static constexpr float kBannerHeight = 0.95f;

    std::vector<engine::Handle<engine::GameObject>> uis;      ///< moved down on 2.16 screens
    engine::Handle<engine::GameObject> pos755;                 ///< the camera's place at a = 1.76
    engine::Handle<engine::GameObject> pos1124;                ///< the camera's place at a = 2.16
    std::vector<engine::Handle<engine::GameObject>> shopUIs;  ///< moved in the "B" layout
    std::vector<glm::vec3> shopUIsPos;                        ///< their places at the start
    engine::Handle<engine::Canvas> canvas;                    ///< "Canvas"
    engine::Handle<engine::GameObject> bannerStrip;           ///< the desktop's stand-in for the banner

    void Start() override;
    /// Fits again when the screen size has changed.
    void Update() override;
    void OnDestroy() override;

    /// Fits the camera and the listed elements to the current screen.
    void Fit();
    /// The banner has been shown: the camera gives up the top 5 % (its side bars stay).
    void ShowBannerCall();

    /// The side-bar width f of a screen of aspect `a` (0 for tall screens).
    [[nodiscard]] static float SideBar(float a) noexcept;
    /// The camera's place t along pos755 -> pos1124 for aspect `a` (unclamped).
    [[nodiscard]] static float Along(float a) noexcept;

    [[nodiscard]] bool IsBannerShown() const noexcept { return bannerShown_; }
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine WaitForFacade();
    void SetViewport(const engine::Camera::Rect& rect);

    std::vector<glm::vec3> uisPos_;
    engine::Canvas::ScreenMatchMode sceneMatchMode_ = engine::Canvas::ScreenMatchMode::Expand;
    float sceneMatch_ = 0.0f;
    glm::vec3 sceneCameraPos_{0.0f};
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    bool bannerShown_ = false;
    bool started_ = false;
    engine::Subscription bannerCall_;
};

}  // namespace bulwark
