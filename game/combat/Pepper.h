#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

namespace bulwark {

class PepperBomb;

/// The pepper bomb skill on its button of the main screen. The button holds whole charges
/// (`battleNum` + `extraNum`, rounded down) that refill over game time up to the cap
/// (3 + the whole part of buff 12). A press with a charge makes a bomb; dragged out of the
/// button the bomb hovers over the field with a red marker under it, and released there it
/// drops and blasts every zombie within its radius. Released over the button, or where no
/// ground lies under the finger, it vanishes and no charge is used.
///
/// Pointer events of the button: press, release, leave, enter and drag. While the count is
/// below the cap the charging overlay `mask` shows and the slider fills towards the next
/// charge; at the cap the timer holds its value until a charge is used.
class Pepper : public engine::Behaviour {
public:
    /// The scene's pepper button; null outside the main scene.
    [[nodiscard]] static Pepper* Instance();

    static constexpr float kDefaultRechargeSeconds = 10.0f;
    /// The shortest recharge period, whatever buff 11 takes off (a period of 0 or less would
    /// give a charge every frame).
    static constexpr float kMinRechargeSeconds = 1.0f;
    /// The bomb drags against the ground colliders of this physics layer only.
    static constexpr int kGroundLayer = 12;
    static constexpr float kGroundRayLength = 500.0f;
    /// The bomb hovers this far above and behind the point under the finger.
    static constexpr float kHoverUp = 10.0f;
    static constexpr float kHoverBack = 20.0f;
    /// The bomb hint is offered once more charges than this are held.
    static constexpr int kHintCharges = 2;

    // Scene data.
    engine::Handle<engine::GameObject> mask;   ///< the charging overlay, shown below the cap
    engine::Handle<engine::Image> btnImage;    ///< gray while pressed, white after release
    engine::Handle<engine::Slider> percent;    ///< recharge progress 0..1
    engine::Handle<engine::Text> num;          ///< "{0}/{1}": whole charges / cap
    std::string pepperObj = "Skills/PepperBomb";          ///< the bomb a press creates
    std::string warningEffect = "Skills/PepperWarning";   ///< the marker on the ground
    float TimeForCreate = kDefaultRechargeSeconds;        ///< the recharge period (seconds)

    // State.
    float battleNum = 0.0f;  ///< base charges ("BattlePepper")
    float extraNum = 0.0f;   ///< extra charges from refills and rewards ("ExtraPepper")
    bool pointDown = false;  ///< a press that had a charge is in progress
    bool pointIn = true;     ///< the pointer is over the button
    engine::Handle<PepperBomb> pepperCopy;                 ///< the bomb of the current or last press
    engine::Handle<engine::GameObject> warningEffectCopy;  ///< the marker, hidden when unused
    int pepperLevel = 1;     ///< the upgrade level ("PepperLevel", read at creation)
    engine::Handle<engine::ParticleSystem> upgradeEffect;  ///< "Environment/Pepper/Effect"
    engine::Handle<engine::GameObject> pepperModel;        ///< "Environment/Pepper"
    bool alreadyGuide = false;  ///< the bomb hint was completed ("BombGuide" = 1)
    float createTime = 0.0f;    ///< seconds of game time to the next charge

    void Awake() override;
    void Update() override;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;

    /// Adds `num` extra charges (check-in, turntable, milestone chests), then refreshes.
    void OnGotPepper(float num);
    /// One extra charge, then a refresh.
    void AddPepper();
    /// Uses one charge (extra charges first), then refreshes.
    void OnUsePepper();
    /// Writes zero charges to the store and saves it; the fields are left as they are.
    static void ResetRecorder();
    /// One upgrade level: the sound, the level saved, the effect at the pepper model.
    void UpGradePepper();
    /// The overlay, the count text, the save, and the bomb hint when it is due.
    void RefreshUI();
    /// Writes both charge counts and saves the store.
    void Save();

    [[nodiscard]] int PepperLevel() const noexcept { return pepperLevel; }
    [[nodiscard]] bool Visible() const noexcept { return visible_; }
    void SetVisible(bool visible) noexcept { visible_ = visible; }

    /// Whole charges held.
    [[nodiscard]] int Count() const noexcept;
    /// The most charges the button holds: 3 + the whole part of buff 12.
    [[nodiscard]] static int Cap();
    /// The recharge period for buff 11 = `buff11`: 10 - buff 11, never below 1 s.
    [[nodiscard]] static float RechargeSeconds(float buff11);

    void Describe(nlohmann::json& out) const override;

private:
    void ShowMarker(bool shown);
    void TakeCharge();

    bool visible_ = false;
};

}  // namespace bulwark
