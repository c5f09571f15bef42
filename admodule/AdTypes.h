#pragma once
#include <functional>
#include <string>

namespace bulwark::ads {

/// The kind of a pool or of a unit. The numbers are the configuration's and the platform's.
enum class AdType : int {
    Null = -1,
    AD = 0,  ///< interstitial
    Video = 1,
    Banner = 2,
    ScreenVideo = 3,
    NativeModel = 4,
    NatveRendering = 5,
    OpenScreen = 6,
    InformationFlow = 7,
    FloatIcon = 8,
};

/// The immediate answer to a show request.
enum class AdStatus : int {
    VIP = 0,               ///< interstitial refused: the VIP flag is set
    NO_ADVANCE = 1,        ///< interstitial refused: the position has no cover parameter
    RATE_SKIP = 2,         ///< interstitial refused by the position's rate draw
    NO_CONFIG = 3,         ///< no configuration parsed yet
    NO_READY = 4,          ///< no loaded unit in the pool
    ERROR = 5,             ///< the module is off, or the decision failed
    PLAYING = 6,           ///< handed to the platform, or the pool showed less than 3 s ago
    PALY_TIMES_LIMIT = 7,  ///< the position's plays today are above its daily limit
    READY = 8,             ///< the editor's answer
};

/// A yes-or-no answer (a play result, a refusal).
using AdCallback = std::function<void(bool)>;

/// Every pool kind except `Null`, in the order the loaders start them.
inline constexpr AdType kAllPools[] = {AdType::AD,         AdType::Video,       AdType::Banner,
                                       AdType::ScreenVideo, AdType::NativeModel, AdType::NatveRendering,
                                       AdType::OpenScreen,  AdType::InformationFlow, AdType::FloatIcon};

/// The member name written into texts and store keys ("Video"); an unknown value gives its number.
[[nodiscard]] std::string AdTypeName(AdType type);
/// The name of an `AdStatus` ("NO_CONFIG").
[[nodiscard]] const char* AdStatusName(AdStatus status);
/// The number form of a kind.
[[nodiscard]] constexpr int ToInt(AdType type) noexcept { return static_cast<int>(type); }

}  // namespace bulwark::ads
