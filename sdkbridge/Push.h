#pragma once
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
    /// Whether an ad the module showed is on screen now (from its show-start and close events).
    [[nodiscard]] bool IsAdOnScreen() const;
};

}  // namespace bulwark::sdk
