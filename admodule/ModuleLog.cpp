/*
 * Writes redacted lines to the engine's log and builds the texts the module logs or stores:
 * filled-in formats, ticks, dates and numbers. Only ModuleTicks touches shared state, the module's
 * lastTicks.
 */
#include "admodule/ModuleLog.h"

#include "admodule/AdModuleState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>

namespace bulwark::ads {

void ModuleLog::Info(std::string_view line) { engine::Log::Info(Redact(line)); }
void ModuleLog::Warning(std::string_view line) { engine::Log::Warning(Redact(line)); }
void ModuleLog::Error(std::string_view line) { engine::Log::Error(Redact(line)); }

std::string ModuleLog::Redact(std::string_view text) {
    static const std::regex jsonKey(R"re(("appKey"\s*:\s*)"[^"]*")re", std::regex::icase);
    // The third field is blanked only when a further "|" follows it: "a|b|c|d" becomes
    // "a|b|***|d", while "a|b|c" stays as it is.
    static const std::regex record(R"re((^|[\s"':\[,])([^\s"|,\[]*\|[^\s"|]*\|)[^\s"|]*(\|))re");
    std::string out = std::regex_replace(std::string(text), jsonKey, "$1\"***\"");
    return std::regex_replace(out, record, "$1$2***$3");
}

std::string FormatLine(std::string_view format, std::initializer_list<std::string> values) {
    std::string out(format);
    std::size_t i = 0;
    for (const auto& v : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        // The search resumes behind the inserted value, so a value that contains its own mark is
        // not expanded again and the loop ends.
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + v.size()))
            out.replace(at, mark.size(), v);
    }
    return out;
}

std::string ModuleTicks() {
    constexpr long long kEpochTicks = 621355968000000000LL;
    const double wall = engine::Time::WallClock();
    const std::time_t whole = static_cast<std::time_t>(std::floor(wall));
    std::tm local{};
    localtime_r(&whole, &local);
    long long ticks = kEpochTicks + static_cast<long long>((wall + static_cast<double>(local.tm_gmtoff)) * 1e7);
    if (AdModuleState* s = AdModuleState::Find()) {
        // Two calls within one tick, or a clock set back, still give growing numbers: with
        // lastTicks at 100, a computed 98 becomes 101.
        if (ticks <= s->lastTicks) ticks = s->lastTicks + 1;
        s->lastTicks = ticks;
    }
    return std::to_string(ticks);
}

std::string LocalDate() {
    const std::tm t = engine::Time::LocalNow();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

std::string NumberText(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[32];
    // Six significant digits: 14.0 gives "14", 1234567 gives "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return buf;
}

}  // namespace bulwark::ads
