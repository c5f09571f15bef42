#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace bulwark {

class AchievementPage;

/// The top row of the main screen: settings, player info, the achievement page and quit (and
/// a test button in developer builds). The settings page pauses without counting; the
/// achievement page pauses and counts once in `Gold::PopCount` from its opening to the end of
/// its closing. A press on the achievement page's open or close while its panel is still
/// scaling is ignored, so each opening counts exactly once.
class MainTop : public engine::Behaviour {
public:
    [[nodiscard]] static MainTop* Instance();

    // Scene data; the settings page may be absent (then its buttons only click).
    engine::Handle<engine::GameObject> settingPage;  ///< "Canvas/settingPage", looked up at the start when unset
    engine::Handle<engine::GameObject> mask;         ///< the settings page's dimming mask
    engine::Handle<AchievementPage> achievementPage;
    engine::Handle<engine::GameObject> achievementPop;  ///< the page's panel that scales
    engine::Handle<engine::GameObject> achieveBG;       ///< the page's backdrop
    engine::Handle<engine::Image> achieveTip;            ///< the achievements button's picture; white = available

    /// The settings page's object name under "Canvas".
    static constexpr const char* kSettingPageName = "settingPage";
    /// From this league on the achievements button shows as available from the start.
    static constexpr int kAchieveLeague = 7;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    void OpenSetting();
    void CloseSetting();
    /// Click, then the player-info page.
    void OpenPlayerIfo();
    /// Opens the achievement page (also called by the promotion pop); ignored while it is
    /// open or still scaling.
    void OpenAchievePage();
    /// Closes it; ignored unless it is fully open.
    void CloseAchievePage();
    /// Makes the achievements button available (its lock comes with the button locks).
    void UnlockCheckInPop();
    /// Click, then the services facade's exit.
    void QuitGame();
    /// Developer builds: a million diamonds and the gold tripled.
    void TestBtnClick();

    enum class PageState { Closed, Opening, Open, Closing };
    [[nodiscard]] PageState AchieveState() const noexcept { return achieve_; }
    [[nodiscard]] PageState SettingState() const noexcept { return setting_; }

private:
    PageState achieve_ = PageState::Closed;
    PageState setting_ = PageState::Closed;
};

}  // namespace bulwark
