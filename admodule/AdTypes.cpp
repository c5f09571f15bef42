/*
 * Maps ad kinds and show answers to the names used in logs and store keys.
 */
#include "admodule/AdTypes.h"

namespace bulwark::ads {

// These spellings are part of the daily counter keys built by AdHelper::GetUniqueKey. Changing
// one, even "NatveRendering", makes that kind's counts start again at 0.
std::string AdTypeName(AdType type) {
    switch (type) {
        case AdType::Null: return "Null";
        case AdType::AD: return "AD";
        case AdType::Video: return "Video";
        case AdType::Banner: return "Banner";
        case AdType::ScreenVideo: return "ScreenVideo";
        case AdType::NativeModel: return "NativeModel";
        case AdType::NatveRendering: return "NatveRendering";
        case AdType::OpenScreen: return "OpenScreen";
        case AdType::InformationFlow: return "InformationFlow";
        case AdType::FloatIcon: return "FloatIcon";
    }
    // Reached for numbers outside the enum, which can come in because the configuration's integers
    // are cast without a range check: 42 gives "42".
    return std::to_string(static_cast<int>(type));
}

const char* AdStatusName(AdStatus status) {
    switch (status) {
        case AdStatus::VIP: return "VIP";
        case AdStatus::NO_ADVANCE: return "NO_ADVANCE";
        case AdStatus::RATE_SKIP: return "RATE_SKIP";
        case AdStatus::NO_CONFIG: return "NO_CONFIG";
        case AdStatus::NO_READY: return "NO_READY";
        case AdStatus::ERROR: return "ERROR";
        case AdStatus::PLAYING: return "PLAYING";
        case AdStatus::PALY_TIMES_LIMIT: return "PALY_TIMES_LIMIT";
        case AdStatus::READY: return "READY";
    }
    return "?";
}

}  // namespace bulwark::ads
