#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace bulwark {

/// The boss challenge of a full progress bar: its start (warning, field cleared, the boss
/// 3 s later), its outcome, the retry countdown after a failure (kept across restarts
/// through "challenge_fail_date"), the retry button, the super boss's re-challenge, the lose
/// panel, the boss warning and the enemies-coming banner. The wave controller brings the
/// bosses and reports their ends here.
///
/// States: idle -> challenge (DoBossChallenge) -> kill: idle | failure: retry pending, the
/// countdown runs, then the button is ready -> the button starts a challenge again. While a
/// retry is pending a full bar brings no boss by itself.
class BossChallenge : public engine::Behaviour {
public:
    static constexpr float kBannerSeconds = 2.0f;  ///< how long the enemies-coming banner shows
    static constexpr float kGuideLookSeconds = 0.1f;  ///< after a warning goes, the tutorial looks for a due guide

    /// The active boss challenge of the main scene, or null.
    [[nodiscard]] static BossChallenge* Instance();
    /// Seconds from 2019-01-01 00:00 local time to now (the retry stamp's clock).
    [[nodiscard]] static double SecondsSince2019();

    void Awake() override;
    void Start() override;
    /// Makes this the active challenge (the one of the level bar at the middle mark) and
    /// reads the retry stamp afresh: a retry that the other bar's challenge already won or
    /// lost since this one was created must not linger here.
    void Activate();
    void Describe(nlohmann::json& out) const override;

    /// True while a failed challenge's retry is pending.
    [[nodiscard]] bool CheckBossChallengeFailed() const noexcept { return failTimeStamp != 0.0; }
    /// Starts a challenge once (ignored while one runs): the wave controller clears the
    /// field and brings the league's boss.
    void DoBossChallenge();
    /// Starts the previous league's boss once (ignored while one runs).
    void DoBossReChallenge();
    /// The re-challenge offer's reward: the super boss comes and the offer's panel goes.
    void OnReChallengeBtnPressed();
    /// Ends the challenge; a failure stamps now, starts the countdown and shows the button.
    void SetBossChallengeSuc(bool suc);
    /// The lose panel with its counter (1 to 10, cycling); counts the loss.
    void ShowLose();
    /// The boss-coming sound and the two warning images.
    void ShowWarning();
    void CloseShowWarning();
    /// Lets the tutorial look for a due guide shortly (after each banner and as the boss comes).
    void LookForGuide();
    /// The enemies-coming banner (with its sound when effects are on).
    void EnemyCommingPop();
    /// The retry button's press (only while the button is ready).
    void OnChallengeBtnPressed();
    /// Shows the boss health bar at `fraction` of full (hidden with false).
    void SetBossHp(float fraction);
    void ShowBossHp(bool shown);

    [[nodiscard]] bool IsChallengeButtonReady() const noexcept { return buttonReady_; }
    [[nodiscard]] const std::string& GetCounterText() const noexcept { return counterText_; }

    float interval = 10.0f;        ///< the retry countdown, seconds
    double failTimeStamp = 0.0;    ///< the failure's time (seconds since 2019), 0 = no retry pending
    float remainSeconds = 0.0f;    ///< the countdown's remaining seconds
    bool inChallenge = false;
    bool inReChallenge = false;
    float slider = 1.0f;           ///< the boss's health as a fraction of full
    float BossGold = 0.0f;         ///< the gold of the last boss reward pop

    engine::Handle<engine::GameObject> challengeBtn;   ///< the retry button
    engine::Handle<engine::GameObject> counter;        ///< the countdown label
    engine::Handle<engine::GameObject> TipsBtn, Tips, effect, DizuoImg, guideFiner;
    engine::Handle<engine::GameObject> BossHp;         ///< the boss health bar (child "Slider")
    engine::Handle<engine::GameObject> warningImg, BiaokuangImg;
    engine::Handle<engine::GameObject> gameFaildPop;     ///< the lose panel (a `GameFaildLanguge`)
    engine::Handle<engine::GameObject> enemyCommingPop;  ///< the enemies-coming banner
    std::string ChallengeReward = "UI/ChallengeReward";  ///< the super boss's reward pop template (under "Canvas")
    /// Writes the countdown text onto the label; empty until the label has a text.
    std::function<void(const std::string&)> showCounter;

private:
    void Load();
    void Save();
    void ResumeFromStamp();
    void ShowStartChallengeBtn();
    engine::Routine RefreshUI();
    void SetCounter(const std::string& text);

    std::string counterText_;
    std::string buttonState_ = "Empty";
    bool buttonReady_ = false;
};

/// The retry button of a level bar's boss challenge.
class BossChallengeButton : public engine::Behaviour {
public:
    engine::Handle<BossChallenge> owner;  ///< the challenge of the button's level bar
    void OnPointerClick(const engine::PointerEvent&) override;
};

}  // namespace bulwark
