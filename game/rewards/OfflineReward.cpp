/*
 * Keeps the moment the player left and works out the seconds spent away. The moment is written on
 * pause, on quit and once shortly after the start, as a tick count in text form in `GamePrefs`. On
 * return the stored text is read back, compared with the wall clock and sent out through
 * `returned`. Reading does not rewrite the moment, so later calls still measure from the same one
 * until the next write.
 */
#include "game/rewards/OfflineReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace bulwark {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00 in ticks
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
// This bit makes the stored number negative when read as signed, so the saved text begins with a
// minus.
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;  // the top two bits tell the kind

}  // namespace

OfflineReward* OfflineReward::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<OfflineReward>() : nullptr;
}

void OfflineReward::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void OfflineReward::Start() {
    // Before the drag hint is done the moment of leaving is not recorded at start: the boosts
    // read the old one when they start, which stays in place for these 5 s anyway.
    if (GamePrefs::GetInt(RecorderKey::DragGuide) == 0) return;
    Invoke("SetCurrentTime", kFirstWriteSeconds, [] { SetCurrentTime(); });
}

// Leaving always writes the moment, but coming back reports nothing until the drag hint is done.
void OfflineReward::OnApplicationPause(bool paused) {
    if (paused) {
        SetCurrentTime();
        return;
    }
    if (GamePrefs::GetInt(RecorderKey::DragGuide) == 0) return;
    const int away = OfflineTime_Seconds();
    returned.Emit(away);
}

void OfflineReward::OnApplicationQuit() { SetCurrentTime(); }

void OfflineReward::Describe(nlohmann::json& out) const {
    out["offlineTime"] = GamePrefs::GetString(RecorderKey::offlineTime);
    out["currentDate"] = currentDate;
}

int OfflineReward::OfflineTime_Seconds() {
    const double now = engine::Time::WallClock();
    currentDate = now;
    if (!GamePrefs::HasKey(RecorderKey::offlineTime)) return 0;
    const std::string text = GamePrefs::GetString(RecorderKey::offlineTime);
    const std::optional<double> then = FromTickText(text);
    if (!then) {
        engine::LogLine(engine::LogLevel::Warning) << "offlineTime holds no moment: '" << text << "'; counted as 0 s away";
        return 0;
    }
    // Part seconds are dropped towards zero: 59.9 gives 59. A clock set back gives a negative
    // span, which is passed on, and a span too large for an int is held at its limits before the
    // cast.
    const double span = std::trunc(now - *then);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(span < lo ? lo : (span > hi ? hi : span));
}

void OfflineReward::SetCurrentTime() {
    GamePrefs::SetString(RecorderKey::offlineTime, ToTickText(engine::Time::WallClock()));
}

// The result is 0 only for a countdown already at 0; one that would have run out comes back as 1.
// With 300 remaining, 120 away gives 180, 300 away gives 1 and -50 away gives 350. The wider type
// keeps that last case from overflowing.
int OfflineReward::LowerCountdown(int remaining, int away) noexcept {
    if (remaining == 0) return 0;
    if (away >= remaining) return 1;
    const long long lowered = static_cast<long long>(remaining) - away;  // a negative time away adds
    return lowered > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(lowered);
}

std::string OfflineReward::ToTickText(double epochSeconds) {
    double ticks = std::floor(epochSeconds * static_cast<double>(kTicksPerSecond)) + static_cast<double>(kUnixEpochTicks);
    // Written as a negated test so that a NaN, which fails every comparison, also ends up as 0.
    if (!(ticks >= 0.0)) ticks = 0.0;
    if (ticks > static_cast<double>(kMaxTicks)) ticks = static_cast<double>(kMaxTicks);
    // The moment 0 s gives 621355968000000000 ticks, which with the flag is saved as
    // "-8602016068854775808".
    const std::uint64_t bits = static_cast<std::uint64_t>(ticks) | kLocalFlag;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<double> OfflineReward::FromTickText(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be one number: empty text, trailing characters or a value beyond 64 bits
    // gives no moment.
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    // Dropping the top two bits loses no ticks, as `kMaxTicks` fits in the lower 62.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    // Whole seconds are split off as integers to keep the fraction exact. Both parts carry the
    // same sign, so moments before 1970 work too: -15000000 ticks give -1 and -0.5, together -1.5.
    return static_cast<double>(sinceEpoch / kTicksPerSecond) +
           static_cast<double>(sinceEpoch % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
}

}  // namespace bulwark
