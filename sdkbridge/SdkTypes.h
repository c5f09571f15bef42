#pragma once
#include <functional>
#include <string>
#include <vector>

namespace bulwark::sdk {

/// The bridge's ad kind (numbers are part of the contract with the platform).
enum class PushType : int { AD = 0, Video = 1, OrvWall = 3 };

/// The bridge's ad result code. Only Success and Unknown come back on the ad path the game
/// uses; the others belong to the platform's older ad class.
enum class AdPlayResultCode : int {
    Success = 0,       ///< played
    VipSkip = 1,       ///< skipped for a VIP player
    CoolDown = 2,      ///< in cool-down
    Limit = 3,         ///< daily limit reached
    OtherPlaying = 4,  ///< another ad is playing
    NoData = 5,        ///< no ad available
    Skipped = 6,       ///< skipped by the player
    Unknown = 7,       ///< outcome not reported
};

/// The platform kind the bridge was built for; nothing changes it.
enum class QPlatType : int { GP = 0, IOS = 1, CN = 2 };

/// The ad answer the facade gets: (ok, kind, code, extra), called exactly once per request
/// by everything inside the bridge that answers at all.
using AdResultCallback = std::function<void(bool ok, PushType kind, AdPlayResultCode code, int extra)>;
/// A yes-or-no answer (banners, readiness).
using BoolCallback = std::function<void(bool)>;
/// A text answer (rank data, mail lists).
using StringCallback = std::function<void(const std::string&)>;

/// The kind for a placement: negative positions are rewarded videos, all others interstitials.
[[nodiscard]] inline PushType KindForPosition(int position) noexcept {
    return position < 0 ? PushType::Video : PushType::AD;
}

/// The readable name of a platform kind ("GP").
[[nodiscard]] const char* PlatName(QPlatType plat) noexcept;

}  // namespace bulwark::sdk
