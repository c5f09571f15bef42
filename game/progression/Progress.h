#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/XmlSchema.h"

#include <glm/vec4.hpp>

#include <functional>
#include <array>
#include <map>
#include <string>

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace bulwark {

class UIText;

/// One row of "DataConfig/SliderColorData": the bar colour of a level number.
struct SliderColorData {
    int ID = 0;
    std::string Color;  ///< "#RRGGBB"
    [[nodiscard]] static const XmlSchema<SliderColorData>& Schema();
};

/// Parses "#RRGGBB" (or "#RRGGBBAA") into `out`; false (out unchanged) for any other text.
[[nodiscard]] bool ParseHtmlColor(const std::string& text, glm::vec4& out);

/// A pulse on a bar: its object breathes in scale while `speed` is above 0.
class SliderPulse : public engine::Behaviour {
public:
    float speed = 0.0f;  ///< cycles a second / 1 (0 stands still)
    void Update() override;

private:
    float phase_ = 0.0f;
};

/// The progress bar of the main mode: the gold earned by kills fills it (scaled down as the
/// league rises), and a full bar starts the boss challenge. Its opening starts the main mode:
/// the tutorial picks its next guide, then the first wave is asked for.
///
/// The bar is shown four times: the main bar `slider`, its copy `slidercopy`, and the two
/// level bars `menuSlider` and `menuSlider1` at the top of the main screen, one at the
/// `Middle` mark and one waiting at the `Right` mark. After a level pass they swap
/// (`SliderRemove`): the middle one leaves to the left and jumps to the right, the other
/// comes to the middle, and both drain from full in 50 frames. Each level bar carries its
/// own boss challenge on its child "BossChallenge"; the one at the middle is the active one.
class Progress : public engine::Behaviour {
public:
    /// The scene's progress bar; null outside the main scene (callers test it).
    [[nodiscard]] static Progress* Instance();

    float value = 0.0f;     ///< the bar's value ("leagueProgress")
    float maxValue = 1.0f;  ///< the current league's target

    void Awake() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// The opening: the colour table, the seeded keys, the level caption, the level bars at
    /// their marks, the bars from the store, then the tutorial's check, then the first wave
    /// (which the first guide holds back). Called once by the league's start.
    void Init();
    /// Sets the four bars, the colours, the labels and the effects from the store.
    void InitSlider(float leagueTarget);
    /// The level-bar swap after a level pass (see the class comment). The moves run on real
    /// time; the boss challenge of the bar coming to the middle becomes the active one when
    /// the leaving bar reaches the left mark.
    void SliderRemove();
    /// The colour of level `level` from the table; a level past the table takes row
    /// ((level - 1) mod rows) + 1, with one log line.
    [[nodiscard]] glm::vec4 LevelColor(int level) const;
    /// The league feed factor of the kill and coin feeds (1 up to league 7, then less).
    [[nodiscard]] static float FeedFactor(int league) noexcept;
    /// The truncated percentage of a bar's value against its maximum.
    [[nodiscard]] static int Percent(const engine::Slider* bar) noexcept;

    // Moves the ignition effects and the labels under the given home, only when it changes.
    void SetParent1(engine::Transform* parent);
    void SetParent2(engine::Transform* parent);
    void SetParent3(engine::Transform* parent);
    void SetParent4(engine::Transform* parent);
    /// Adds `v` (a negative value logs "error" and changes nothing), saves the bar and, when it
    /// is full and no retry is pending, starts the boss challenge.
    void UpdateValue(float v);
    /// True when the bar is at least at its maximum.
    [[nodiscard]] bool ProgressFull() const noexcept { return value >= maxValue; }
    [[nodiscard]] bool GetFull() const noexcept { return ProgressFull(); }

    /// The promotion after a boss kill: the re-challenge button becomes due, the league goes
    /// up, the bar empties with the new league's target as its maximum, "PassLevel" and
    /// "CurrentLevel" go up by one, and the field is cleared. "leagueProgress" is written by
    /// the next feed, not here.
    void OnUpgradeLeague();
    /// Clears the field of bricks (each leaves through its own screen clear, paying the piggy
    /// bank) and balls, re-aims the forts and stops the alarm; ignored during its 1 s cooldown
    /// (game time).
    void AllScreenKill();
    /// The counted clear of the bottom trigger and the holiday celebration.
    void AllScreenKill(bool destroyTrigger);
    /// Puts every ball in flight under `ballParent` back into its pool, velocity zero and trail
    /// hidden.
    void ClearBall();
    /// The re-challenge reward: `Double` x 1.2 x the active challenge's `BossGold` gold, then the
    /// field is cleared and the clear count restarts.
    void GetGold(float Double);
    static constexpr float kReChallengeFactor = 1.2f;
    /// Makes the forts on the firing slots aim afresh.
    static void RotateFort();

    // ---- strength and the next-league offer --------------------------------------------------
    /// The fire power of the forts on the board (crates and empty slots count nothing).
    [[nodiscard]] static float GetCurPowerReal();
    /// `GetCurPowerReal` with the attack upgrade factor and the promotion's attack bonus.
    [[nodiscard]] static float GetCurPower();
    /// The power the next league needs (`league_power` at "league" + 1).
    [[nodiscard]] float GetNextPower() const;
    /// Fills `league_power`.
    void InitLeaguePower();
    /// Shows the next-league button (and the main menu's marker).
    void ShowNextLeague();
    void OnNextLeagueBtn();
    void OnCancleBtn();
    /// Starts the boss challenge.
    void OnSureBtn();
    /// The downgrade offer: a confirmation first when the board is strong enough, else the
    /// downgrade video (placement "downgrade_level_rank"); "NetBad" when no video can show.
    void OnDowngradeBtn();
    /// Asks for the downgrade video; the reward follows a watched one.
    void RequestDowngradeVideo();
    /// One league down, the bars emptied with the new target, the field cleared.
    void DowngradeReward();
    /// The downgrade hint's free downgrade ("DowngradeGuide" = 1).
    void OnDowngradeBtn_Guide();
    void DowngradeTip() {}
    void HideDowngradeTip() {}

    static constexpr int kLeaguePowerCount = 53;
    std::array<float, kLeaguePowerCount> league_power{};
    engine::Handle<engine::GameObject> upButton;      ///< the pop's challenge button
    engine::Handle<engine::GameObject> upgradePop;    ///< the challenge's confirmation
    engine::Handle<engine::GameObject> downgradePop;  ///< the downgrade's confirmation
    engine::Handle<engine::GameObject> downgradeGuide, guide;  ///< the downgrade hint, the general hint object

    bool allScreenCD = true;  ///< the field clear is ready
    int destroyNumber = 0;    ///< counted clears since the last promotion
    float SliderSubtraction = 0.01f;  ///< the level bars' drain step (the maximum / 100)
    engine::Handle<engine::GameObject> nextLeague;  ///< the next-league button
    engine::Handle<engine::GameObject> suggestPop;  ///< the next-league pop
    engine::Handle<engine::GameObject> ballParent;  ///< holds the balls, in flight and resting

    engine::Handle<engine::Slider> slider, slidercopy;       ///< the main bar and its copy
    engine::Handle<engine::Slider> menuSlider, menuSlider1;  ///< the two level bars
    engine::Handle<engine::Image> menuSliderImg, menuSliserImg1;  ///< their fills
    engine::Handle<engine::GameObject> SpeedProgress;  ///< the percentage label of `menuSlider`
    engine::Handle<engine::Text> SpeedProgress1;       ///< the percentage label of `menuSlider1`
    engine::Handle<engine::RectTransform> Left, Right, Middle;  ///< the level bars' marks
    engine::Handle<UIText> LevelDisplay;  ///< "Level" with "CurrentLevel"
    engine::Handle<engine::GameObject> SliderTexiao, SliderTexiao1;            ///< sparkles of a full bar
    engine::Handle<engine::Image> SliderTexiaoColor, SliderTexiaoColor1;       ///< coloured with the level
    engine::Handle<SliderPulse> SliderDOScaleAnim, SliderDOScaleAnim1;         ///< the bars' pulses
    engine::Handle<engine::GameObject> DianhuoTexiao, DianhuoTexiao1;          ///< the ignition effects
    engine::Handle<engine::RectTransform> Parent, Parent_Disable, Parent1, Parent_Disable1;  ///< their homes
    engine::Handle<engine::RectTransform> ParentText, ParentText1, ParentText2, ParentText3;  ///< the labels' homes
    bool LevelBool = true;     ///< `menuSlider` is the bar at the middle mark
    bool Level1 = false;       ///< the drain after a swap runs
    bool DianhuoClose = true;  ///< the ignition effects are at their visible homes
    bool TextClose = false;    ///< the shown percentage is below 6
    bool SliderMove = false;   ///< a swap waits for the achievement page to close
    glm::vec4 color{1.0f};     ///< the current level's colour
    std::map<int, std::string> sliderDic;  ///< the colour table by level number

private:
    void PlaceLabels();
    void SetLabels(int p, int p1);
    void ActivateChallengeOf(engine::Slider* bar);
    void MoveBar(engine::Slider* bar, engine::RectTransform* to, float seconds, std::function<void()> done);

    engine::Transform* oldParent1_ = nullptr;
    engine::Transform* oldParent2_ = nullptr;
    engine::Transform* oldParent3_ = nullptr;
    engine::Transform* oldParent4_ = nullptr;
    mutable int loggedMissingLevel_ = 0;
};

}  // namespace bulwark
