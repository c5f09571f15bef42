#pragma once

#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

class ShanDianSkillPop;

/// The side menu at the left edge: a panel that slides between `closePos` and `openPos`
/// (0.2 s, real time), with the lightning skill and its charges, and the entries of the
/// speed-up and accelerate boosts on the strip that shows while it is closed. An open or
/// opening menu counts once in `Gold::PopCount` (it does not pause the game).
///
/// Presses follow the state last asked for: a toggle or a close during a slide turns the
/// slide round from where the panel is, and the count follows at once, so the menu counts
/// exactly 1 while open or opening and 0 while closing or closed, however it is pressed.
class Menu : public engine::Behaviour {
public:
    [[nodiscard]] static Menu* Instance();

    // Scene data.
    engine::Handle<engine::GameObject> menu;       ///< the sliding panel
    engine::Handle<engine::Image> openBG;          ///< the backdrop that fades in behind the open menu
    engine::Handle<engine::GameObject> closeBtn;   ///< shown only while the menu is fully open
    /// The entries' names (each on its button, so a locked entry hides or greys its name too),
    /// shown from the opening until the menu is closed again.
    std::vector<engine::Handle<engine::GameObject>> captions;
    engine::Handle<engine::Button> shanDianBtn;    ///< the lightning button, inert while a sweep runs
    engine::Handle<ShanDianSkillPop> shanDianSkillPop;
    engine::Handle<engine::Text> ShanDianText;     ///< "{0}/{1}": charges left and the maximum
    float openBGAlpha = 0.45f;                     ///< the backdrop's alpha when fully shown

    static constexpr glm::vec3 openPos{-300.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 closePos{-451.0f, 0.0f, 0.0f};
    static constexpr float kSlideSeconds = 0.2f;
    /// The refill video's placement.
    static constexpr int kRefillPlacement = -19;

    bool state = false;            ///< true once an open slide has ended, false once a close slide has
    int shanDianSkillCount = 0;    ///< lightning charges left ("ShanDianSkillCount")
    int shanDianSkillMaxCount = 2; ///< 2 + the whole part of the extra-charge buff

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// The menu button: opens a menu that is closed or closing, closes one that is open or opening.
    void OpenMenu();
    /// The close button (and the hints that need the strip): closes an open or opening menu.
    void CloseMenu();
    /// The lightning button: spends a charge on a sweep, or opens the refill pop with none left.
    void ShowShanDianPop();
    /// The refill pop's video button: a watched video refills every charge.
    void ShanDian();
    /// The speed-up entry.
    void OpenDoubleFilePop();
    /// The accelerate entry.
    void AccelerateGuidMerge();
    /// Recomputes the maximum and the charges text.
    void Refresh();
    /// A toast with `value` under `parent` (the canvas when null).
    static engine::GameObject* UpController(std::string_view value, engine::Transform* parent);

    /// True while the menu is open or sliding open (the state last asked for).
    [[nodiscard]] bool IsWantedOpen() const noexcept { return wantOpen_; }

private:
    void Slide(bool open);
    void ShowCaptions(bool show);
    void ShowCount();
    void SetBackdrop(float alpha);

    bool wantOpen_ = false;
    bool counted_ = false;
    float backdrop_ = 0.0f;
};

}  // namespace bulwark
