#pragma once
#include "admodule/AdDetail.h"
#include "admodule/AdTypes.h"
#include "admodule/EventData.h"

#include <string>

namespace bulwark::ads {

/// The show decision and the module's start-up (the platform's `__InternalHelper`; a name
/// with a double underscore is reserved in C++). Every request ends in one `AdStatus` and at
/// most one callback: a refusal calls back false before returning, a served unit calls back
/// once with the play result the platform reports for it, an `ERROR` never calls back.
class InternalHelper {
public:
    InternalHelper() = delete;

    /// Subscribes the play-result delivery; outside the editor makes the event receiver,
    /// starts the configuration and asks the VIP flag once per installation.
    static void init();

    /// Interstitials, rewarded videos and the banner.
    static AdStatus showAd(int position, AdType poolType, bool bottom, const std::string& bgColor, AdCallback callback);
    /// The float icon.
    static AdStatus showAd(int position, AdType poolType, const std::string& offsetX, const std::string& offsetY,
                           AdCallback callback);

    [[nodiscard]] static std::string getAdName(AdType type);
    [[nodiscard]] static std::string getAdDetailKey(const AdDetail& detail);
    /// The position of the unit's latest show; 0 when none.
    [[nodiscard]] static int getPos(const std::string& plat, const std::string& unit);

    /// The VIP flag: the preferences int "__ad_vip__" equal to 1.
    [[nodiscard]] static bool GetVIP();
    static void SetVIP(bool vip);

    /// The best ready unit for `hasReadyAd`, or null.
    [[nodiscard]] static AdDetailPtr getNextPlayAd(int position, AdType poolType);
    [[nodiscard]] static std::string getDisplayPosInfo(AdType type);
    [[nodiscard]] static bool checkCanShowAdEnter(AdType type, int pos);

    static int GetBannerHeight();
    static bool IsBannerShown();
    static void HideBanner();
    static void CloseFloatIcon();

    /// The play result reaches the callback waiting for its unit (first subscriber).
    static void OnPlayResult(bool success, int position, const EventData& event);
    /// Shows on screen (their start reported, their close not yet) for `IsAdOnScreen`.
    static void OnShowStarted(const EventData& event);
    static void OnShowClosed(const EventData& event);
    [[nodiscard]] static bool IsAdOnScreen();

    static constexpr const char* kVipKey = "__ad_vip__";

private:
    struct Request;
    static AdStatus Serve(Request& request);
    static AdStatus Decide(Request& request);
    static void RequestLog(const Request& request);
};

}  // namespace bulwark::ads
