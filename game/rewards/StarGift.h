#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <array>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace bulwark {

/// The star gift: a daily ladder of rewarded videos that pays diamonds, more per video as the
/// player climbs it (5 a video for 2 videos, 7 for 3, then 10 for 5: 81 diamonds for 10
/// videos), then stays finished until the daily reset puts it back to its first step.
///
/// The state lives only in "giftLevel" (1..3, 4 finished) and "adViewNumber" (the videos of
/// the current step). Several ladders may show it at once (the star shop and the star-gift
/// panel): each reads the keys when it is enabled, after each reward of any of them, and after
/// the daily reset.
class StarGift : public engine::Behaviour {
public:
    struct Step {
        int reward;  ///< diamonds a video
        int need;    ///< videos to finish the step
    };
    static constexpr std::array<Step, 3> kLadder{{{5, 2}, {7, 3}, {10, 5}}};
    static constexpr int kFinishedLevel = 4;
    static constexpr const char* kOffer = "StarGift";  ///< the video's offer name

    engine::Handle<engine::Text> rewardText;  ///< "+5", "+7" or "+10"
    engine::Handle<engine::Text> persent;     ///< "watched/needed", or the finished label
    engine::Handle<engine::Button> adBtn;
    int giftLevel = 1;                          ///< the current step, mirrored from the store
    engine::Handle<engine::GameObject> generatePos;  ///< where each reward's stars start
    bool adreward = false;                      ///< the old ad-closed handler's flag; nothing sets it

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Shows the ladder as the keys stand.
    void InitUI();
    /// The video button: a "StarGift" video whose reward is `OnBtn`; "NetBad" when none can show.
    void OnAdBtn();
    /// Pays the current step's reward and advances the ladder (the video's reward).
    void OnBtn();
    /// The old ad-closed handler: `OnBtn` only while `adreward` is set, which never happens.
    void RewardBasedVideo_OnAdClosed();
    /// Has no effect.
    void CheckButton() {}

    /// The label of a finished ladder, by the system language: "已领取" for Chinese, else "RECEIVED".
    [[nodiscard]] static std::string FinishedLabel();

private:
    void ShowStep(int level, int count);
    void Subscribe();
    engine::MemberSubscription reset_;
    engine::MemberSubscription changed_;
};

}  // namespace bulwark
