#pragma once
#include "admodule/AdTypes.h"

#include <string>

namespace bulwark::ads {

/// The first-day rewarded-video milestones, each sent as analytics once per installation.
class VideoEvents {
public:
    VideoEvents() = delete;
    /// After every successful play: counts rewarded videos (pool `Video`) on the first day.
    static void checkIsVideoLiker(const std::string& channel, AdType pool);
    /// At most 86400 s since `KAdsAPI::FirstInitTime`.
    [[nodiscard]] static bool isFirstDay();
};

}  // namespace bulwark::ads
