#pragma once
#include "admodule/AdTypes.h"

#include <string>

namespace bulwark::ads {

/// Shows the requested banner again whenever a new banner unit has loaded, until `HideBanner`.
class BannerController {
public:
    BannerController() = delete;
    /// Records the request (the facade's `ShowBanner`, before its decision).
    static void request(int pos, const std::string& bgColor, bool bottom, AdCallback callback);
    /// A banner unit loaded: the stored request goes through the facade's `ShowBanner` again.
    static void onBannerLoaded();
    /// Later banner loads no longer redisplay it.
    static void cancelReplaceLogic();
};

}  // namespace bulwark::ads
