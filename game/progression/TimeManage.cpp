/*
 * Keeps named times as text in `GamePrefs`, tells how many seconds ago they were, and formats a
 * count of seconds. Saving and checking must agree on `kFormat` and on the key built from `name`;
 * after a change to either, stamps already saved can no longer be read back as before.
 */
#include "game/progression/TimeManage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace bulwark {

TimeManage* TimeManage::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<TimeManage>() : nullptr;
}

void TimeManage::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void TimeManage::SaveNowTime(const std::string& name) {
    const auto key = IndexedKey::SaveLastTimeTo.For(name);
    const engine::TextKey typed = key;  // views `key`, which outlives it
    const std::tm now = engine::Time::LocalNow();
    std::ostringstream out;
    out << std::put_time(&now, kFormat);
    GamePrefs::SetString(typed, out.str());
}

int TimeManage::CheckTime(const std::string& name) {
    const auto key = IndexedKey::SaveLastTimeTo.For(name);
    const engine::TextKey typed = key;  // views `key`, which outlives it
    if (!GamePrefs::HasKey(typed)) return 0;
    const std::string saved = GamePrefs::GetString(typed);
    std::tm when{};
    std::istringstream in(saved);
    in >> std::get_time(&when, kFormat);
    if (in.fail()) {
        engine::LogLine(engine::LogLevel::Warning) << "SaveLastTimeTo" << name << " holds no time: " << saved;
        return 0;
    }
    // The text does not say whether daylight saving applied. With -1 `mktime` works it out from
    // the date, while the 0 left by the initialiser would mean standard time.
    when.tm_isdst = -1;
    const double then = static_cast<double>(std::mktime(&when));
    // Negative when the saved time lies ahead of the clock, for example after the clock was set
    // back.
    return static_cast<int>(engine::Time::WallClock() - then);
}

std::string TimeManage::ShowCountDown(float timenum) {
    if (timenum <= 0.0f) return "0";
    // The fraction is dropped, so 125.9 gives "2:5", and 0.5 gives "0:0" where 0 gives "0".
    const int whole = static_cast<int>(timenum);
    return std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
}

}  // namespace bulwark
