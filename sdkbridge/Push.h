#pragma once
#include "sdkbridge/SdkTypes.h"

#include <string>

namespace bulwark::sdk {

/// The facade's ad section: starts the ad mediation and forwards every ad call to it,
/// turning its yes-or-no answer into the bridge's ad result.
class Push {
public:
    /// Starts the mediation (the editor stand-in, or the route to the platform's ad layer,
    /// unless one is already installed), then the older path's `initModule`.
    void Init();
    /// The ad of a placement; `callback` (when given) gets (ok, kind, 0 or 7, 0) once, when
    /// the mediation reports; before `Init` it is refused at once.
    void ShowAdAndVideo(int position, AdResultCallback callback);
    /// A banner; `callback` gets whether it showed.
    void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback);
    [[nodiscard]] int GetBannerHeight();
    void HideBanner();
    [[nodiscard]] bool HasBannerShow();
    /// Stores the mediation's VIP flag ("__ad_vip__", saved at once).
    void SetIsVIP(bool isVIP);
    void ShowNative2(int position, int x, int y, int width, int height, BoolCallback callback, int bgColor);
    /// Whether an ad is on screen now.
    [[nodiscard]] bool IsAdOnScreen() const;
};

}  // namespace bulwark::sdk
