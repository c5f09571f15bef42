/*
 * Remembers the last banner request in the module state and repeats it when a banner unit loads. A
 * request must come first, since a load without one does nothing.
 */
#include "admodule/BannerController.h"

#include "admodule/AdModuleState.h"
#include "admodule/KAdsAPI.h"

namespace bulwark::ads {

void BannerController::request(int pos, const std::string& bgColor, bool bottom, AdCallback callback) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    s->isBannerShowRequest = true;
    s->bannerPosition = pos;
    s->bannerBgColor = bgColor;
    s->bannerBottom = bottom;
    s->bannerCallback = std::move(callback);
}

void BannerController::onBannerLoaded() {
    AdModuleState* s = AdModuleState::Find();
    // The request flag is not cleared here, so later loads repeat the show until
    // cancelReplaceLogic runs.
    if (!s || !s->isBannerShowRequest || !s->autoShowWhenLoaded) return;
    (void)KAdsAPI::ShowBanner(s->bannerPosition, s->bannerBgColor, s->bannerBottom, s->bannerCallback);
}

void BannerController::cancelReplaceLogic() {
    // Only the flag is dropped; the position, colour and callback stay stored until the next
    // request overwrites them.
    if (AdModuleState* s = AdModuleState::Find()) s->isBannerShowRequest = false;
}

}  // namespace bulwark::ads
