#pragma once
#include "sdkbridge/SdkTypes.h"

#include <string>

namespace bulwark::sdk {

/// What the ad section forwards to: the ad mediation's facade. Until the mediation library
/// is in, an editor stand-in and a direct route to the platform's ad layer take its place;
/// the mediation will implement this same interface.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    /// Starts the module (once per process, from the ad section's start).
    virtual void InitSDK() = 0;
    /// Shows a rewarded video (position < 0) or an interstitial; `callback` is called at most
    /// once: at once on a refusal, later with the platform's play result.
    virtual void ShowAd(int position, BoolCallback callback) = 0;
    /// Shows a banner; `callback` gets whether it showed.
    virtual void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) = 0;
    virtual void HideBanner() = 0;
    [[nodiscard]] virtual int GetBannerHeight() = 0;
    [[nodiscard]] virtual bool HasBannerShow() = 0;
    /// Whether an ad the module asked for is on screen now (its start reported and its close
    /// not yet, with the platform still reachable).
    [[nodiscard]] virtual bool IsAdOnScreen() const = 0;
};

}  // namespace bulwark::sdk
