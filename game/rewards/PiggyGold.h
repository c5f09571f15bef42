#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>

namespace bulwark {

/// The piggy bank: gold the player does not get at once (what the numbered bricks were worth
/// when a screen clear removed them) is deposited here, up to a cap of twice the current
/// league's target. The content lives in "PiggyGold" as a whole number. A gauge on the main
/// screen shows how full the bank is; its button opens the bank's pop, which pays the whole
/// content out as flying gold through a free claim (until the pop's first close in a visit of
/// the main scene) or a watched video. The gauge and the pop are shown when the scene has
/// them; the bank works without them.
class PiggyGold : public engine::Behaviour {
public:
    static constexpr int kLeagueCount = 46;
    /// The video claim's offer (its own placement in `TTADManager`).
    static constexpr const char* kVideoOffer = "PiggyBank";
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kPopScale = 1.2f;  ///< the panel's size while open

    /// The scene's bank; null outside the main scene.
    [[nodiscard]] static PiggyGold* Instance();

    engine::Handle<engine::Text> gold;          ///< the gauge's amount label (optional)
    engine::Handle<engine::Slider> goldSlider;  ///< the gauge (optional)
    engine::Handle<engine::Text> popGold;       ///< the pop's copy of the amount (optional)
    std::array<float, kLeagueCount> leagueMax{};  ///< the cap per league: 2 x its target
    engine::Handle<engine::GameObject> piggyPop;  ///< the pop (its dim layer and panel)
    engine::Handle<engine::GameObject> scalePop;  ///< the panel that scales in and out
    engine::Handle<engine::GameObject> freeBtn;   ///< the free claim; hidden at the first close
    engine::Handle<engine::GameObject> audioGO;   ///< the player of the opening jingle while it plays
    bool adreward = false;  ///< lets the ad-closed handler pay; nothing sets it

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Deposits `number`; a sum above the cap in force stores the cap (the rest is lost).
    void GetGold(float number);
    /// Pays the whole content as four delayed coin credits of a quarter each (fed to the
    /// progress bar) and empties the bank.
    void UseGold();
    /// Gauge and label from the store.
    void UpdateUI();
    /// Builds `leagueMax` from the league targets (the league component builds them first).
    void InitLeagueMax();

    /// The bank button: shows the pop (not counted among the counting pops) and pauses the game.
    void OnPiggyBtn();
    /// The pop's way back: the free claim goes for the rest of the visit; the panel scales
    /// out, then the pop hides and the game resumes.
    void OnBackBtn();
    /// Pays the content and closes the pop.
    void OnFreeBtn();
    /// Asks for a video (records the bank hint as done at the press); a watched one pays
    /// like the free claim, once, while the pop is still open.
    void OnClaimBtn();
    /// Prepares the screen for the bank hint: with "maxFortLv" at least 5, no speed-up pop,
    /// no speed-up, aim or bank hint running, no offline earnings pop and "BankGuide" 0, it
    /// pauses the game and closes the fort shop and the side menu. It starts no hint.
    void CheckBankGuide();
    /// Has no effect.
    void CheckClaimBtn() {}
    /// Pays like the free claim while `adreward` is set.
    void RewardBasedVideo_OnAdClosed();

    /// The stored content.
    [[nodiscard]] static float Content();
    /// The cap of the stored league.
    [[nodiscard]] float Cap() const;
    [[nodiscard]] bool IsPopOpen() const noexcept { return popOpen_; }

private:
    /// Stops the opening jingle if its player still plays it.
    void StopOpenAudio();
    void Pay();

    bool popOpen_ = false;
    engine::Subscription checkButton_;  ///< the empty listener of the offers' re-test event
};

}  // namespace bulwark
