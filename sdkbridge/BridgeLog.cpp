/*
 * Blanks secret values in lines bound for the engine log, and makes tick strings that stay unique
 * through the last value kept in `BridgeState`.
 */
#include "sdkbridge/BridgeLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdkbridge/BridgeState.h"

#include <cmath>
#include <ctime>
#include <regex>

namespace bulwark::sdk {

void BridgeLog::Debug(std::string_view line) { engine::Log::Debug(Redact(line)); }

void BridgeLog::Error(std::string_view line) { engine::Log::Warning(Redact(line)); }

std::string BridgeLog::Redact(std::string_view text) {
    static const std::regex secret(R"re(("(?:appKey|cdkey|code)"\s*:\s*)"[^"]*")re", std::regex::icase);
    // Group 1 puts back the key, colon and spacing, so `"code": "AB12"` becomes `"code": "***"`;
    // the key matches in either letter case.
    return std::regex_replace(std::string(text), secret, "$1\"***\"");
}

std::string BridgeLog::Mask(std::string_view secret) { return "<" + std::to_string(secret.size()) + " chars>"; }

std::string LocalTicks() {
    // Ticks from 0001-01-01 to 1970-01-01, plus the local offset, as the platform counts them.
    constexpr long long kEpochTicks = 621355968000000000LL;
    const double wall = engine::Time::WallClock();
    const std::time_t whole = static_cast<std::time_t>(std::floor(wall));
    std::tm local{};
    localtime_r(&whole, &local);
    const long long offsetSeconds = local.tm_gmtoff;
    // The epoch is added as an integer because a double near 6e17 cannot hold single ticks.
    long long ticks = kEpochTicks + static_cast<long long>((wall + static_cast<double>(offsetSeconds)) * 1e7);
    if (BridgeState* state = GetBridgeState()) {
        // This also covers a clock or local offset that steps back: after 100, a reading of 98
        // gives 101.
        if (ticks <= state->lastTicks) ticks = state->lastTicks + 1;  // two names within the clock's resolution stay apart
        state->lastTicks = ticks;
    }
    return std::to_string(ticks);
}

}  // namespace bulwark::sdk
