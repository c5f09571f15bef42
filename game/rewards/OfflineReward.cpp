#include "game/rewards/OfflineReward.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopManager.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TipPop.h"
#include "game/modes/GuoQing.h"
#include "game/rewards/CheckIn.h"
#include "game/rewards/TurnTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace bulwark {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00 in ticks
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;  // the top two bits tell the kind

}  // namespace

OfflineReward* OfflineReward::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<OfflineReward>() : nullptr;
}

void OfflineReward::Awake() {
    engine::Time::SetTimeScale(1.0f);
    engine::Engine::Current()->RegisterInstance(this);
    StartRoutine(DailyRoutine(), "DailyRoutine");
}

void OfflineReward::Start() {
    // Before the drag hint is done the moment of leaving is not recorded at start: the boosts
    // read the old one when they start, which stays in place for these 5 s anyway.
    if (GamePrefs::GetInt(RecorderKey::DragGuide) == 0) return;
    AutoPopOffline();
    Invoke("SetCurrentTime", kFirstWriteSeconds, [] { SetCurrentTime(); });
}

engine::Routine OfflineReward::DailyRoutine() {
    co_await engine::NextFrame{};
    RunDailyReset();
}

int OfflineReward::FullDate(const std::tm& date) noexcept {
    return (date.tm_year + 1900) * 10000 + (date.tm_mon + 1) * 100 + date.tm_mday;
}

bool OfflineReward::RunDailyReset() {
    const std::tm today = engine::Time::LocalNow();
    const int day = today.tm_yday + 1;
    const int date = FullDate(today);
    // The full date tells a visit on the same day a year later from a restart; a save from
    // before it was kept compares the day of the year this once.
    bool due = false;
    if (GamePrefs::HasKey(RecorderKey::DailyResetDate))
        due = GamePrefs::GetInt(RecorderKey::DailyResetDate) != date;
    else
        due = !GamePrefs::HasKey(RecorderKey::DayOfYear) || GamePrefs::GetInt(RecorderKey::DayOfYear) != day;
    if (due || !GamePrefs::HasKey(RecorderKey::DailyResetDate)) GamePrefs::SetInt(RecorderKey::DailyResetDate, date);
    if (due) {
        GamePrefs::SetInt(RecorderKey::DayOfYear, day);
        GamePrefs::SetInt(RecorderKey::NewDay, 1);
        GamePrefs::SetInt(RecorderKey::giftLevel, 1);
        GamePrefs::SetInt(RecorderKey::adViewNumber, 0);
        GamePrefs::SetInt(RecorderKey::FreeTurnTable, 3);
        GamePrefs::SetInt(RecorderKey::RemainChallenge, 3);
        GamePrefs::SetInt(RecorderKey::TurntablePrice, 5);
        GamePrefs::SetFloat(RecorderKey::UpgradeTurn, 1.0f);
        GamePrefs::SetInt(RecorderKey::BattleStar, 0);
        const bool holiday = today.tm_mon == 9 && today.tm_mday >= 1 && today.tm_mday <= 7;
        GamePrefs::SetInt(RecorderKey::guoqing, holiday ? 1 : 0);
        engine::LogLine() << "daily reset for " << date;
    }
    if (GuoQing* event = GuoQing::Instance()) event->ShowHideGuoqing();
    if (due) {
        // What read the daily keys when it started reads them again.
        CheckIn::OnDailyReset();
        TurnTable::OnDailyReset();
        dailyReset.Emit();
    }
    return due;
}

void OfflineReward::OnApplicationPause(bool paused) {
    if (paused) {
        SetCurrentTime();
        return;
    }
    if (GamePrefs::GetInt(RecorderKey::DragGuide) == 0) return;
    const int away = OfflineTime_Seconds();
    returned.Emit(away);
    AutoPopOffline();
}

int OfflineReward::OfflineTime() { return OfflineTime_Seconds() / 60; }

void OfflineReward::AutoPopOffline() {
    if (GamePrefs::GetInt(RecorderKey::FromChallenge) == 1) {
        GamePrefs::SetInt(RecorderKey::FromChallenge, 0);
        return;
    }
    const int minutes = OfflineTime();
    if (minutes < kOfferMinutes) return;  // a clock set back gives a negative span
    engine::GameObject* pop = offlineGO.Get();
    if (!pop) return;
    pop->SetActive(true);
    if (ShootShop3D* shop = ShootShop3D::Instance()) shop->OnShopBackBtn();
    engine::Time::SetTimeScale(0.0f);
    offlineGoldInt = OfflineAmount(minutes);
    if (engine::Text* label = offlineGold.Get()) label->text = Conversion::StringUnit(offlineGoldInt);
    engine::LogLine() << "offline for " << minutes << " min: " << offlineGoldInt << " gold offered";
}

float OfflineReward::OfflineAmount(int minutes) {
    const int level = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv), 1, BrickGenerate::kRewardLevels);
    const Plantform3D* board = Plantform3D::Instance();
    const BrickGenerate* waves = BrickGenerate::Instance();
    const float power = board ? board->GetMaxLevel() : 0.0f;
    const int factor = waves ? waves->offlineOneHealth[static_cast<std::size_t>(level - 1)] : 0;
    return power * 60.0f * static_cast<float>(std::clamp(minutes, 0, kMostMinutes)) * static_cast<float>(factor);
}

void OfflineReward::GetOfflineReward() {
    engine::GameObject* pop = offlineGO.Get();
    if (!pop || !pop->IsActiveSelf()) return;  // a second press in the same frame pays nothing
    PayAndClose(offlineGoldInt * 0.25f);
}

void OfflineReward::GetStarOfflineReward() {
    engine::GameObject* pop = offlineGO.Get();
    if (!pop || !pop->IsActiveSelf()) return;
    const ShopManager* shop = ShopManager::Instance();
    const int price = shop ? shop->GetStarPrice() : 20;
    if (Diamond::ReadBalance() < price) {
        TipPop::GenerateStarTip(1);
        return;
    }
    if (Diamond* diamond = Diamond::Instance()) diamond->UseDiamond(price);
    PayAndClose(offlineGoldInt * 0.5f);
}

void OfflineReward::GetAdOfflineReward() {
    engine::GameObject* pop = offlineGO.Get();
    if (!pop || !pop->IsActiveSelf()) return;
    const float amount = offlineGoldInt / 1.2f;
    engine::LogLine(engine::LogLevel::Debug) << "offline video claim: " << amount << " gold x 4";
    PayAndClose(amount);
}

void OfflineReward::PayAndClose(float amount) {
    if (engine::GameObject* pop = offlineGO.Get()) pop->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    // Four flying coins, each crediting `amount` a moment later.
    if (FlyDiamond* fly = FlyDiamond::Instance()) fly->DestroyBrick(amount, false, true);
    else if (Gold* gold = Gold::Instance()) gold->GetGold(amount * 4.0f);
    if (CheckIn* checkIn = CheckIn::Instance(); checkIn && checkIn->autoPop) checkIn->OnOpenBtn();
}

void OfflineReward::OnApplicationQuit() { SetCurrentTime(); }

void OfflineReward::Describe(nlohmann::json& out) const {
    out["offlineTime"] = GamePrefs::GetString(RecorderKey::offlineTime);
    out["currentDate"] = currentDate;
    const engine::GameObject* pop = offlineGO.Get();
    out["offlineShown"] = pop && pop->IsActiveSelf();
    out["offlineGoldInt"] = offlineGoldInt;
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
    // The clock's own rounding leaves a whole span a hair short of its seconds.
    double span = now - *then;
    if (std::abs(span - std::round(span)) < 1e-3) span = std::round(span);
    span = std::trunc(span);
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(span < lo ? lo : (span > hi ? hi : span));
}

void OfflineReward::SetCurrentTime() {
    GamePrefs::SetString(RecorderKey::offlineTime, ToTickText(engine::Time::WallClock()));
}

int OfflineReward::LowerCountdown(int remaining, int away) noexcept {
    if (remaining == 0) return 0;
    if (away >= remaining) return 1;
    const long long lowered = static_cast<long long>(remaining) - away;  // a negative time away adds
    return lowered > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(lowered);
}

std::string OfflineReward::ToTickText(double epochSeconds) {
    // Whole seconds and the fraction apart: a double holds today's moment in ticks only to
    // a few ticks, which would put a stamp after the moment it was taken.
    constexpr double kFirstSecond = -static_cast<double>(kUnixEpochTicks / kTicksPerSecond);
    constexpr double kLastSecond = static_cast<double>((kMaxTicks - kUnixEpochTicks) / kTicksPerSecond);
    if (!std::isfinite(epochSeconds)) epochSeconds = 0.0;
    const double whole = std::clamp(std::floor(epochSeconds), kFirstSecond, kLastSecond);
    const double fraction = std::clamp(epochSeconds - whole, 0.0, 0.9999999);
    std::int64_t ticks = static_cast<std::int64_t>(whole) * kTicksPerSecond + kUnixEpochTicks +
                         static_cast<std::int64_t>(std::floor(fraction * static_cast<double>(kTicksPerSecond)));
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    const std::uint64_t bits = static_cast<std::uint64_t>(ticks) | kLocalFlag;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<double> OfflineReward::FromTickText(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    return static_cast<double>(sinceEpoch / kTicksPerSecond) +
           static_cast<double>(sinceEpoch % kTicksPerSecond) / static_cast<double>(kTicksPerSecond);
}

}  // namespace bulwark
