#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// The second rewarded-video component, which a group of offers (the new-fort pop's diamond
/// offer, the big crate, the piggy bank, the league downgrade, the promotion pop's unlock,
/// the challenge's double reward and retry, the star gift) asks for a video by offer name.
/// It has no ad of its own: each request goes through the services facade
/// (`SDKManager::ShowADS`) under the offer's own placement (`PlacementOf`).
///
/// An offer's press runs `Ad_Show_Event`/`Ad_Button_Click` with its name, then
/// `AutoShowReward` (the request), then subscribes its reward handler with `AddRewardFinish`.
/// A handler belongs to the request opened in the same frame before it (a subscription
/// without one opens a request of its own under the unnamed placement). The answer may
/// come inside the request (the editor) or frames later (a
/// device); either way a watched video's reward goes out at this component's next `Update`
/// after the answer, to that request's handlers only, each once while its owner lives, and
/// the request is dropped. A video not watched drops the request and its handlers.
///
/// The analytics hooks, the cross-promotion panel and the load and show operations do nothing.
class TTADManager : public engine::Behaviour {
public:
    using RewardHandler = std::function<void()>;

    /// The offers' placements (rewarded videos, so negative); -28 also serves an unknown name.
    static constexpr int kUnlockFortStarPlacement = -21;   ///< "UnlockFort_Star"
    static constexpr int kOccupiedPackagePlacement = -22;  ///< "occupied_package"
    static constexpr int kPiggyBankPlacement = -23;        ///< "PiggyBank"
    static constexpr int kDowngradePlacement = -24;        ///< "downgrade_level_rank"
    static constexpr int kUnlockLeaguePlacement = -25;     ///< "UnlockLeague"
    static constexpr int kDoubleChallengePlacement = -26;  ///< "DoubleChallenge"
    static constexpr int kChallengePlacement = -27;        ///< "challenge"
    static constexpr int kUnnamedPlacement = -28;          ///< an offer that names none
    static constexpr int kStarGiftPlacement = -29;         ///< "StarGift"

    /// The scene's instance; null outside the main scene.
    [[nodiscard]] static TTADManager* Instance();
    /// The placement of the offer `offerName` ("" is the unnamed offer); an unknown name gets
    /// the unnamed placement (the caller logs it).
    [[nodiscard]] static int PlacementOf(std::string_view offerName) noexcept;
    [[nodiscard]] static bool IsKnownOffer(std::string_view offerName) noexcept;

    void Awake() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    // ---- the offers' request ----------------------------------------------------------------
    /// Analytics of the offer's button; also names the offer of the next `AutoShowReward`.
    void Ad_Show_Event(const std::string& ad_position);
    void Ad_Button_Click(const std::string& ad_position);
    /// Requests a rewarded video for the offer named last (the unnamed offer when none was).
    void AutoShowReward();
    /// Does nothing (the request is `AutoShowReward`).
    void CheckRewardEvent() {}
    /// Subscribes `handler` to the reward of the request of this press (see the class
    /// comment); it runs at most once, never after `owner` is gone.
    void AddRewardFinish(const engine::Object& owner, RewardHandler handler);
    /// Drops every handler of `owner` still waiting for a reward.
    void RemoveRewardFinish(const engine::Object& owner);
    /// An offer button's one-shot video: without a video to show, the "no video" toast and
    /// false; else the offer's analytics, the request and `handler` on its reward (at most
    /// once, never after `owner` is gone), and true.
    static bool RequestVideo(const engine::Object& owner, const std::string& offer, RewardHandler handler);

    // ---- hooks that do nothing --------------------------------------------------------------
    void Ad_View(const std::string&) {}
    void Get_Coins(int, const std::string&) {}
    void Consume_Star(const std::string&, int) {}
    void Click_Award(const std::string&) {}
    void Get_Virtual_Items(const std::string&) {}
    void Update_Level_Rank(int) {}
    void Downgrade_Level_Rank(int) {}
    void Quest(const std::string&, const std::string&) {}
    void Battle(const std::string&, const std::string&, const std::string&) {}
    void ShowCross(int, int) {}
    void CloseCross() {}
    void ShowAdsBack(int, const std::function<void(bool)>&) {}
    void Update_Level(int) {}
    void Daily_Reward(int, const std::string&) {}
    void LoadRewardAd() {}
    void ShowRewardAd() {}
    void DisposeAds() {}
    void ExRewardFinish() {}
    void AdShowError() {}
    void AdShowSuccess() {}

    // Events nobody raises (no ad network reports to this component); subscribing returns the
    // subscription that ends it. The piggy bank listens to `CheckButton`.
    engine::Signal<> RewardNoFinish;  ///< a video closed without its reward
    engine::Signal<> CheckButton;     ///< the offers' buttons should re-test themselves
    engine::Signal<> RewardError;     ///< a video failed
    engine::Signal<> RewardShow;      ///< a video came on screen

    bool couldShow = true;    ///< whether the offers may ask for a video; nothing clears it
    bool AdComplete = false;  ///< never set: no ad network reports to this component
    int loadedNumber = 0;     ///< not used
    std::string codeID;       ///< the ad network's code identifier; not used

    /// Requests opened and not yet delivered or dropped (for tests and scripts).
    [[nodiscard]] std::size_t GetOpenRequestCount() const noexcept { return requests_.size(); }

private:
    struct Handler {
        engine::Handle<const engine::Object> owner;
        RewardHandler fn;
    };
    struct Request {
        std::uint64_t id = 0;
        std::uint64_t frame = 0;  ///< the frame it was opened in: the press its handlers come from
        int placement = 0;
        bool answered = false;
        bool watched = false;
        std::vector<Handler> handlers;
    };
    Request& Open(const std::string& offer);
    void Deliver();

    std::string nextOffer_;
    std::vector<Request> requests_;
    std::uint64_t nextId_ = 1;
    int rewardsPaid_ = 0;  ///< handlers run (for Describe)
};

}  // namespace bulwark
