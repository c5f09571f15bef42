#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdkbridge/ORewardItem.h"

namespace bulwark {

/// The one place through which features reach the publisher SDK bridge: ads by placement
/// number, the top banner, gift codes, logs, remote parameters and quitting. The scene's
/// singleton; it starts the bridge when it is created.
///
/// Placements: negative numbers are rewarded videos, 1 to 3 interstitials, 100 the banner.
/// Every ad request gets exactly one answer: from the bridge, or false once after
/// `adAnswerTimeoutSeconds` of real time during which no ad was on screen (an ad the player
/// is watching never times out). A later answer to a request already answered is dropped.
/// The music and the boss warning are held from the first open request until the last one
/// is answered.
class SDKManager : public engine::Behaviour {
public:
    using AdCallback = std::function<void(bool)>;

    /// The scene's facade, or null outside the main scene.
    [[nodiscard]] static SDKManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

    /// Starts the bridge once for this facade (the bridge itself starts once per process).
    void InitSDK();

    /// An ad request. Interstitials (1 and up) of a VIP player (" IsVIP" 1) answer true at
    /// once and show nothing. A false answer with a callback shows the "PlayFaild" toast.
    void ShowADS(int pos, AdCallback callback = {});
    /// As ShowADS; with `checkVip` a VIP player's request of any kind answers true at once.
    void ShowADS(int pos, bool checkVip, AdCallback callback);

    /// Asks for the top banner; every banner listener runs when it is reported shown (the
    /// editor counts every answer as shown).
    void ShowBanner();
    /// Runs `fn` each time the banner is reported shown, until the subscription ends.
    [[nodiscard]] engine::Subscription AddShowBannerCall(std::function<void()> fn) {
        return showBannerCall_.Connect(std::move(fn));
    }

    /// Redeems a gift code; `callback` gets the answer later.
    void GetCDKey(const std::string& code, sdk::CDKeyCallback callback);
    /// The platform's user id.
    [[nodiscard]] std::string GetUserName();
    void ShowMail();
    [[nodiscard]] int GetMailNum();
    /// The end-of-fight log: only the win flag and the revive count are filled.
    void SendGameOverLog(bool isSuccess, int reliveCount);
    void SendGamePageLog(const std::string& from, const std::string& next);
    void ConsumLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath);
    [[nodiscard]] std::string GetSeverString(const std::string& key, const std::string& def);
    /// Asks the platform to quit; without one (the editor) the application quits itself.
    void ExitGame();

    bool isInit = false;
    float adAnswerTimeoutSeconds = 10.0f;  ///< real seconds without an ad on screen before a request answers false

    /// What happened to the ad requests of this facade (for scripts and tests).
    struct AdStats {
        int requests = 0;     ///< every ShowADS call
        int answers = 0;      ///< every answer delivered (one per request)
        int vipSkips = 0;     ///< answered true at once for a VIP player
        int timeouts = 0;     ///< answered false by the time-out
        int lateAnswers = 0;  ///< answers that came after their request was answered (dropped)
        int failToasts = 0;   ///< "PlayFaild" toasts shown
    };
    [[nodiscard]] const AdStats& GetAdStats() const noexcept { return stats_; }
    [[nodiscard]] std::size_t GetPendingCount() const noexcept { return pending_.size(); }

private:
    struct Request {
        std::uint64_t id = 0;
        int pos = 0;
        AdCallback callback;
        double waitedSeconds = 0.0;  ///< real time spent with no ad on screen
        bool answered = false;
    };
    void Answer(const std::shared_ptr<Request>& request, bool ok, bool timedOut);
    void HoldSound();
    void ReleaseSound();
    [[nodiscard]] static bool IsVip();

    engine::Signal<> showBannerCall_;
    std::vector<std::shared_ptr<Request>> pending_;
    std::uint64_t nextRequestId_ = 1;
    int soundHolds_ = 0;
    AdStats stats_;
};

}  // namespace bulwark
