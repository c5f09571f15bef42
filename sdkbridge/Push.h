#pragma once
#include "sdkbridge/GameShowData.h"
#include "sdkbridge/SdkTypes.h"

#include <string>

namespace bulwark::sdk {

/// The facade's ad section: starts the ad module (`KAdsAPI`) and forwards every ad call to
/// it, turning its yes-or-no answer into the bridge's ad result.
class Push {
public:
    /// Starts the ad module with the bridge's ad class as its platform class, then the older
    /// path's `initModule`.
    void Init();
    /// The ad of a placement; `callback` (when given) gets (ok, kind, 0 or 7, 0) at most once:
    /// at once on a refusal, later with the play result; never when the module fails.
    void ShowAdAndVideo(int position, AdResultCallback callback);
    /// A banner; `callback` gets whether it showed.
    void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback);
    [[nodiscard]] int GetBannerHeight();
    void HideBanner();
    [[nodiscard]] bool HasBannerShow();
    /// Stores the mediation's VIP flag ("__ad_vip__", saved at once).
    void SetIsVIP(bool isVIP);
    void ShowNative2(int position, int x, int y, int width, int height, BoolCallback callback, int bgColor);
    /// The float icon of a placement; `callback` as for ShowAdAndVideo.
    void ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY, AdResultCallback callback);
    void closeFloatIcon();
    /// Whether the placement may still play today (interstitials ask the interstitial pool,
    /// every other kind the video pool).
    [[nodiscard]] bool canPlayToday(int pos, PushType type);
    /// Whether a video is ready (always asked for position 0).
    void isVideoReady(BoolCallback callback);
    void isAdReady(int position, BoolCallback callback);
    /// The video positions the module may show now, as a JSON array text.
    [[nodiscard]] std::string getVideoPosInfo();
    [[nodiscard]] bool checkCanDisplayVideoEnter(int position);
    /// No promotion data on this path: `callback` gets nothing at once.
    void GetGamePromotionData(bool isOnlyOne, int positioin, GameShowCallback callback);
    /// No native ads on this path: `callback` gets false at once.
    void ShowNative(int position, int x, int y, int height, BoolCallback callback, int bgColor);
    void SendGamePromotionLog(int position, int adId) {}
    void CallPushEvent(const GameShowData& data, int position) {}
    void HideNative() {}
    void startMoreGame() {}
    [[nodiscard]] bool canShowMoreGame() { return false; }
    /// Whether an ad the module showed is on screen now (from its show-start and close events).
    [[nodiscard]] bool IsAdOnScreen() const;
};

}  // namespace bulwark::sdk
