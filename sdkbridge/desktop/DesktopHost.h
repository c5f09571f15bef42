#pragma once
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/BridgeSettings.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::sdk {

class AdOverlay;

/// Who answers the desktop's ads.
enum class AdAnswer {
    Player,  ///< the overlay waits for the player's Close or Skip
    Watch,   ///< the overlay runs its countdown and closes itself (watched)
    Skip,    ///< the overlay skips itself after a moment (not watched)
};

/// How the desktop stand-in of the platform behaves.
struct DesktopHostSettings {
    BridgeSettings classes;            ///< the class names it answers for
    AdAnswer adAnswer = AdAnswer::Player;
    double adSeconds = 5.0;            ///< real seconds an ad runs before it may be closed
    double autoSkipSeconds = 1.0;      ///< real seconds before an automatic skip
    /// The host's table (see `DefaultAdScene`): the account and the ad networks; null takes
    /// the built-in table.
    nlohmann::json adScene;
};

/// The built-in table of the desktop host ("DesktopHost/AdHost" under data/): the player's
/// account, and the ad configuration it answers, its networks' load times and failures,
/// its silent units.
[[nodiscard]] nlohmann::json DefaultAdScene();

/// The desktop's stand-in for the Android layer: it answers the publisher's account,
/// analytics, log and ad classes the way the phone would, and shows each ad as a small
/// full-screen "Ad" overlay naming its unit, with a countdown and Close / Skip buttons.
/// Results go back as platform messages through the host bridge, on the main thread.
///
/// The ad class serves the ad module's fifteen calls from its scene data: "getAdConfig" is
/// answered after `configDelaySeconds` of real time, each unit of "LoadAd" after its
/// network's load time (success, or failure for a failing network; a silent unit never
/// answers), every event echoing the unit's "revert" object unchanged. Banners and float
/// icons report a start and a play at once. Every log and analytics call is recorded.
class DesktopHost : public engine::HostPlatform {
public:
    explicit DesktopHost(DesktopHostSettings settings);
    /// Takes its overlay with it: a show in progress then never reports.
    ~DesktopHost() override;

    [[nodiscard]] bool HasClass(std::string_view className) const override;
    engine::HostValue CallStatic(std::string_view className, std::string_view method, const std::vector<engine::HostArg>& args) override;

    /// Ends the ad on screen: watched (Close) or not (Skip). Nothing when none shows.
    void FinishAd(bool watched);
    [[nodiscard]] bool IsShowingAd() const noexcept { return show_.has_value(); }
    /// The placement of the ad on screen; 0 when none shows.
    [[nodiscard]] int GetShowingPosition() const noexcept { return show_ ? show_->position : 0; }
    [[nodiscard]] AdOverlay* GetOverlay() const;

    /// Every call received, as "Class.method" (for tests and the developer's eye).
    [[nodiscard]] const std::vector<std::string>& GetCalls() const noexcept { return calls_; }
    /// The structured-log records sent, each a JSON object with "type" and its fields.
    [[nodiscard]] const std::vector<nlohmann::json>& GetLogRecords() const noexcept { return logRecords_; }
    /// The analytics events sent, each a JSON object with "method" and "args".
    [[nodiscard]] const std::vector<nlohmann::json>& GetAnalytics() const noexcept { return analytics_; }
    [[nodiscard]] bool IsBannerShown() const noexcept { return bannerShown_; }
    /// The ad class's log and analytics calls ("sendQVLog", "sendFirebaseLog",
    /// "sendFacebookLog", "log"), each as {"method", "args"}.
    [[nodiscard]] const std::vector<nlohmann::json>& GetAdLogs() const noexcept { return adLogs_; }
    /// The account's answers, messages and records (part of `Describe`): "calls" (every
    /// account method in order), "sent" (every message it posted), "toasts", "dialogs",
    /// "storePages", "profile" (nickname, phone length), "unreadMails", "bestScore".
    [[nodiscard]] nlohmann::json DescribeAccount() const;
    /// The data getter handed over with "initAPI" (null before it).
    [[nodiscard]] engine::HostProxy* GetDataGetter() const noexcept { return dataGetter_.get(); }
    /// The rank table "getRanksDataT" answers for a best score (see docs/services.md).
    [[nodiscard]] nlohmann::json RankTable() const;
    /// What the host has seen and holds, for `print host`.
    [[nodiscard]] nlohmann::json Describe() const;
    /// A message sent by the platform to `receiver` (the script's `post`).
    void PostMessage(const std::string& receiver, const std::string& method, const std::string& text);
    void Update(double realDelta) override;
    [[nodiscard]] const DesktopHostSettings& GetSettings() const noexcept { return settings_; }

    /// The overlay's way back to its host; empty once the host is gone.
    struct Link {
        DesktopHost* host;
    };

private:
    engine::HostValue Account(std::string_view method, const std::vector<engine::HostArg>& args);
    engine::HostValue RemoteValue(std::string_view method, const std::vector<engine::HostArg>& args) const;
    [[nodiscard]] std::string GiftCodeAnswer(const std::string& code);
    /// Posts a platform message and keeps it for `print host`.
    void Send(const std::string& receiver, const std::string& method, const std::string& text);
    [[nodiscard]] int UnreadMails() const;
    engine::HostValue Analytics(std::string_view method, const std::vector<engine::HostArg>& args);
    engine::HostValue StructuredLog(std::string_view method, const std::vector<engine::HostArg>& args);
    engine::HostValue Ads(std::string_view method, const std::vector<engine::HostArg>& args);
    void ShowAd(int position, const std::string& unitJson);
    void PostAdEvent(const std::string& method, const nlohmann::ordered_json& revert, int code, const std::string& msg,
                     double delaySeconds = 0.0);
    void Later(double delaySeconds, std::string receiver, std::string method, std::string text);
    void LoadAd(int pool, const std::string& unitsJson);
    [[nodiscard]] std::string ConfigText(const char* member) const;
    [[nodiscard]] double LoadSeconds(const std::string& channel);

    DesktopHostSettings settings_;
    std::string account_, analyticsClass_, log_, ad_;
    std::string eventReceiver_ = "__dynamic_event__";
    std::vector<std::string> calls_;
    nlohmann::json account_table_;
    std::vector<std::string> accountCalls_;
    nlohmann::json sent_ = nlohmann::json::array();
    nlohmann::json toasts_ = nlohmann::json::array();
    nlohmann::json dialogs_ = nlohmann::json::array();
    int storePages_ = 0;
    nlohmann::json profile_ = nlohmann::json::object();
    std::vector<bool> mailRead_;
    std::map<std::string, int> codesUsed_;
    long long bestScore_ = -1;  ///< -1: nothing uploaded
    std::string callbackReceiver_ = "JavaCallback11";
    std::shared_ptr<engine::HostProxy> dataGetter_;
    std::vector<nlohmann::json> logRecords_;
    nlohmann::json openRecord_;
    std::vector<nlohmann::json> analytics_;
    bool bannerShown_ = false;
    bool floatIconShown_ = false;
    nlohmann::json scene_;
    std::vector<nlohmann::json> adLogs_;
    std::map<std::string, int> adCalls_;
    std::vector<nlohmann::json> loads_, shows_;
    int eventsSent_ = 0;
    double now_ = 0.0;
    engine::Random random_;
    struct Pending {
        double due;
        std::uint64_t serial;
        std::string receiver, method, text;
    };
    std::vector<Pending> pending_;
    std::uint64_t nextSerial_ = 0;
    struct Show {
        int position = 0;
        nlohmann::ordered_json revert;
        engine::Handle<AdOverlay> overlay;
    };
    std::optional<Show> show_;
    std::shared_ptr<Link> link_;
};

}  // namespace bulwark::sdk
