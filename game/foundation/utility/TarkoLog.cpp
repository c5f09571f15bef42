/*
 * Finishes a log line that the templates in the header have composed. It stamps the line with
 * minutes, seconds and ten-thousandths of local time, mirrors it into the overlay in developer
 * builds and then hands it to the engine's log at the level asked for.
 */
#include "game/foundation/utility/TarkoLog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/utility/DeveloperBuild.h"

#if BULWARK_DEVELOPER
#include "game/foundation/utility/TarkoToolView.h"
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace bulwark {

namespace {

// The wall clock of the running engine (virtual in headless runs), else the system's.
double WallSeconds() {
    if (engine::Engine::Current()) return engine::Time::WallClock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AppendTime(std::string& out) {
    const double now = WallSeconds();
    const auto whole = static_cast<std::time_t>(std::floor(now));
    std::tm local{};
    localtime_r(&whole, &local);
    // A fraction of 0.5 gives 5000; the cap keeps the field at four digits.
    const int tenThousandths = std::min(9999, static_cast<int>((now - std::floor(now)) * 10000.0));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d.%04d", local.tm_min, local.tm_sec, tenThousandths);
    out += "[时间: ";
    out += text;
    out += "]";
}

}  // namespace

void TarkoLog::Finish(Level level) {
    // The stamp goes into the shared builder itself, so the overlay, the engine's log and
    // `LastLine` see the same text.
    if (hasTime) AppendTime(strBuild);
#if BULWARK_DEVELOPER
    TarkoToolView::Log(strBuild);
#endif
    switch (level) {
        case Level::Normal: engine::Log::Info(strBuild); break;
        case Level::Warning: engine::Log::Warning(strBuild); break;
        case Level::Error: engine::Log::Error(strBuild); break;
    }
}

}  // namespace bulwark
