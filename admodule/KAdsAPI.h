#pragma once
#include "admodule/AdTypes.h"

#include <string>

namespace bulwark::ads {

/// The ad module's one public entry. Every operation runs on the main thread and returns at
/// once; a show's outcome comes later through its callback (see `InternalHelper`). While
/// `closeAds` is set every operation answers its closed value; in the editor rewarded videos
/// and interstitials answer true at once.
class KAdsAPI {
public:
    KAdsAPI() = delete;

    /// Starts the module: the store, "firstEnterGameTime", the queue object, the event
    /// receiver and the configuration request. Once per process; a second call does nothing.
    static void InitSDK();
    /// Whether `InitSDK` has run in this process.
    [[nodiscard]] static bool IsStarted();
    /// A rewarded video (position < 0) or an interstitial.
    static AdStatus ShowAd(int position, AdCallback callback);
    static AdStatus ShowBanner(int position, const std::string& bgColor_argb, bool bottom, AdCallback callback);
    static AdStatus ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY, AdCallback callback);
    static void CloseFloatIcon();
    static void HideBanner();
    [[nodiscard]] static int GetBannerHeight();
    [[nodiscard]] static bool HasBannerShow();
    [[nodiscard]] static bool hasReadyAd(int position, AdType poolType);
    [[nodiscard]] static bool canPlayToday(int pos, AdType type);
    /// The pool's listed positions as a JSON array text (rewarded positions negated).
    [[nodiscard]] static std::string getDisplayPosInfo(AdType type);
    [[nodiscard]] static bool checkCanShowEnter(AdType type, int pos);
    /// Stores the VIP flag ("__ad_vip__", saved at once).
    static void SetVIP(bool vip);
    /// "firstEnterGameTime" as "yyyy-MM-dd" of the wall-clock time `epochSeconds`.
    static void SetFirstInitTime(double epochSeconds);
    /// The stored date's local midnight (epoch seconds); now when missing or unparsable.
    [[nodiscard]] static double GetFirstInitTime();

    /// Whether a unit the module showed is on screen now (its start reported, its close not
    /// yet, with the platform still reachable). Banners and float icons do not count.
    [[nodiscard]] static bool IsAdOnScreen();
    /// The off switch (nothing in the game sets it).
    static void SetCloseAds(bool closed);
    [[nodiscard]] static bool IsClosed();
    /// The qualified name of the platform's ad bridge class (a setting; before `InitSDK`).
    static void SetAdClassPath(const std::string& classPath);

    static constexpr const char* kFirstEnterKey = "firstEnterGameTime";
};

}  // namespace bulwark::ads
