#pragma once
#include "sdkbridge/ads/IAdMediation.h"

namespace bulwark::sdk {

/// The mediation as it answers inside the editor: every video and interstitial counts as
/// watched at once; a banner has no configuration and is refused at once.
class EditorAdMediation : public IAdMediation {
public:
    void InitSDK() override;
    void ShowAd(int position, BoolCallback callback) override;
    void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) override;
    void HideBanner() override {}
    [[nodiscard]] int GetBannerHeight() override { return 0; }
    [[nodiscard]] bool HasBannerShow() override { return false; }
    [[nodiscard]] bool IsAdOnScreen() const override { return false; }
};

}  // namespace bulwark::sdk
