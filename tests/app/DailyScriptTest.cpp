/*
 * These runs of the game at chosen dates check when the daily offers refill, what an absence pays,
 * and how gift codes pay. Play writes a script, starts the binary with a given clock and returns
 * the parsed lines; runs with the same directory share one save, which is how a test moves from
 * one date to the next. Spend sets the daily keys to used-up values, PrintKeys prints them, and
 * Refilled compares them with a fresh day. The three depend on the order of kDailyKeys, so a
 * change there has to be carried into the expected values and indexes.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace testutil;

namespace {

// The order fixes the position of each printed line: NewDay is 0, giftLevel 1 and guoqing 8.
// PrintKeys adds DayOfYear at 9 and DailyResetDate at 10, eleven lines in all.
const std::vector<std::string> kDailyKeys = {"NewDay",        "giftLevel",      "adViewNumber", "FreeTurnTable", "RemainChallenge",
                                             "TurntablePrice", "UpgradeTurn",   "BattleStar",   "guoqing"};

// A day's offers used up, then the keys printed after a start.
std::string Spend() {
    // Each value differs from its refilled one, for example giftLevel 3 against 1 and
    // FreeTurnTable 0 against 3, so a key left alone cannot pass for a refilled one.
    return "set NewDay int 0\nset giftLevel int 3\nset adViewNumber int 4\nset FreeTurnTable int 0\n"
           "set RemainChallenge int 0\nset TurntablePrice int 15\nset UpgradeTurn float 2.5\nset BattleStar int 9\n"
           "set guoqing int 7\n";
}
std::string PrintKeys() {
    std::string out;
    for (const auto& k : kDailyKeys) out += "print pref " + k + "\n";
    return out + "print pref DayOfYear\nprint pref DailyResetDate\n";
}

// The parsed lines serve the checks, and the raw output is kept for the failure messages.
struct Run {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string out;
};

// The save is always in `data` under `dir`, so a second call with the same `dir` goes on from the
// first. `name` only picks the script file, which is overwritten when a name is used again.
Run Play(const std::filesystem::path& dir, const std::string& name, const std::string& now, const std::string& script,
         const std::string& options = "") {
    auto file = WriteFile(dir / (name + ".txt"), script);
    auto r = RunGame("--seed 7 --now " + now + " --data-dir '" + (dir / "data").string() + "' " + options + " --script '" +
                     file.string() + "'");
    return {r.status, JsonLines(r.out), r.out};
}

// Whether the nine printed keys are the refilled day (from the first printed line on).
bool Refilled(const std::vector<nlohmann::json>& lines, std::size_t from = 0) {
    // Eight values in the order of kDailyKeys. guoqing, at index 8, is not among them and is
    // compared by the test itself. JSON numbers compare by value, so a printed 1 also matches 1.0.
    const std::vector<nlohmann::json> fresh = {1, 1, 0, 3, 3, 5, 1.0, 0};
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (lines.at(from + i)["value"] != fresh[i]) return false;
    // A list that is too short does not get here: at() throws.
    return true;
}

}  // namespace

// Four starts share one save. In the first, 900 s of real time in the background move the clock
// from 23:50 to 00:05, yet the used-up values must stay, because only a start refills.
TEST(DailyScript, MidnightInTheBackgroundRefillsNothingAndEachNewDateRefillsOnce) {
    const auto dir = FreshDir("daily-reset");
    // New Year's Eve: the first start refills, then the offers are used up; ten minutes in
    // the background take the clock past midnight without a reload.
    auto eve = Play(dir, "eve", "2024-12-31T23:50:00",
                    SettledTutorialScript() + "boot\nrun 1\n" + Spend() + "pause\nrealtime 900\nresume\nrun 2\n" + PrintKeys() +
                        "quit\n");
    ASSERT_EQ(eve.status, 0) << eve.out;
    ASSERT_EQ(eve.lines.size(), 11u) << eve.out;
    EXPECT_FALSE(Refilled(eve.lines)) << eve.out;
    EXPECT_EQ(eve.lines[1]["value"], 3) << "nothing refilled across midnight";
    // The date is written as year, month and day in one number. It still names the day of the
    // start, although the clock is now in 2025.
    EXPECT_EQ(eve.lines[10]["value"], 20241231);

    struct Day {
        const char* now;
        bool refills;
        int date;
    };
    // The second start falls on a date already refilled. The third has the same day of the year as
    // the first, 1, and must still refill, so the year has to count as well.
    for (Day d : {Day{"2025-01-01T09:00:00", true, 20250101}, Day{"2025-01-01T18:00:00", false, 20250101},
                  Day{"2026-01-01T09:00:00", true, 20260101}}) {
        SCOPED_TRACE(d.now);
        // The offers are used up before `boot` here, so that the start itself has to bring them
        // back.
        auto r = Play(dir, "day", d.now, Spend() + "boot\nrun 1\n" + PrintKeys() + "quit\n");
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_EQ(r.lines.size(), 11u) << r.out;
        EXPECT_EQ(Refilled(r.lines), d.refills) << r.out;
        EXPECT_EQ(r.lines[8]["value"], d.refills ? 0 : 7) << "guoqing";
        EXPECT_EQ(r.lines[9]["value"], 1) << "1 January is day 1";
        EXPECT_EQ(r.lines[10]["value"], d.date);
    }
}

TEST(DailyScript, FiveMinutesAwayOpenTheOfflinePopAndTheFreeClaimAddsItsAmount) {
    const auto dir = FreshDir("offline-pop");
    auto r = Play(dir, "away", "2025-06-01T12:00:00",
                  SettledTutorialScript() +
                      "set maxFortLv int 13\nboot\nrun 6\npause\nrealtime 300\nresume\nrun 0.1\n"
                      "print object OfflineReward\nprint timescale\nprint pref Gold\n"
                      "tap Canvas/offlinePop/panel/freeBtn\nrun 1.5\n"
                      "print object OfflineReward\nprint timescale\nprint pref Gold\n");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 6u) << r.out;
    EXPECT_EQ(r.lines[0]["offlineShown"], true) << r.lines[0];
    EXPECT_EQ(r.lines[1]["timescale"], 0.0) << "the pop pauses the game";
    EXPECT_EQ(r.lines[3]["offlineShown"], false) << r.lines[3];
    EXPECT_EQ(r.lines[4]["timescale"], 1.0);
    // Read from the object while the pop is open and compared below with what the claim really
    // added to Gold.
    const double g = r.lines[0]["offlineGoldInt"].get<double>();  // G itself, as the pop offered it
    ASSERT_GT(g, 0.0);
    // Gold is printed as text and has to be converted before the subtraction.
    const double before = std::stod(r.lines[2]["value"].get<std::string>());
    const double now = std::stod(r.lines[5]["value"].get<std::string>());
    // The tolerance is 2 up to an offer of 200000 and grows with it beyond that: an offer of
    // 1000000 may be off by 10.
    EXPECT_NEAR(now - before, g, std::max(2.0, g * 1e-5));
}

// The first code takes Gold from 1000 to 1500 and `star` from 0 to 10. The second must leave both
// as they are, so the same two keys are printed after each.
TEST(DailyScript, OnADeviceTheHostsGiftCodesPayThroughTheSettingsPanel) {
    const auto dir = FreshDir("gift-code");
    const std::string panel = "Canvas/settingPage/panel/ExCode/";
    auto r = Play(dir, "code", "2025-06-01T12:00:00",
                  SettledTutorialScript() + "set Gold string 1000\nset star int 0\nboot\nrun 2\nshow Canvas/settingPage\nrun 0.5\n"
                      "tap " + panel + "exChangeShowBtn\nrun 0.1\n"
                      "type " + panel + "inputField BULWARK500\ntap " + panel + "exChangeBtn\nrun 0.5\n"
                      "print pref Gold\nprint pref star\n"
                      "type " + panel + "inputField USEDCODE\ntap " + panel + "exChangeBtn\nrun 0.5\n"
                      "print pref Gold\nprint pref star\n",
                  "--platform device");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 4u) << r.out;
    EXPECT_EQ(r.lines[0]["value"], "1500");
    EXPECT_EQ(r.lines[1]["value"], 10);
    EXPECT_EQ(r.lines[2]["value"], "1500") << "a used code pays nothing";
    EXPECT_EQ(r.lines[3]["value"], 10);
}
