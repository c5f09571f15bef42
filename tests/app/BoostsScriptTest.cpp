/*
 * Checks how the speed-up, auto-merge and accelerate boosts behave across a pause, a restart and a
 * refused purchase. Prefs set before the boot put a countdown at a known value, the script lets
 * game or wall-clock time pass, and the printed JSON gives what is left. The time away comes off
 * the first two countdowns and not off the accelerate run, and the restart test uses that
 * difference to measure how long the boot took. A fixed seed and start time keep the runs
 * repeatable.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/rewards/OfflineReward.h"
#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace testutil;

namespace {

const char* kNow = "2024-03-07T12:00:00";

// Calls with the same dir share the data folder, so a later now makes the second run a return
// after time away.
RunResult RunIn(const std::filesystem::path& dir, const std::string& name, const std::string& now, const std::string& script) {
    auto file = WriteFile(dir / (name + ".txt"), script);
    return RunGame("--seed 7 --now " + now + " --data-dir '" + dir.string() + "/data' --script '" + file.string() + "'");
}

// The local "YYYY-MM-DDTHH:MM:SS" of an epoch second.
std::string LocalText(double epoch) {
    // The cast cuts off the fraction, so a caller that must not land early has to round up first.
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return text;
}

}  // namespace

// A speed-up bought in its pop lowers by the time the window was away, once.
TEST(BoostsScript, AReturnTakesTheTimeAwayOffTheSpeedUpOnce) {
    auto dir = FreshDir("boost-return");
    auto r = RunIn(dir, "return", kNow,
                 SettledTutorialScript() +
                     "set star int 50\n"
                     "boot\n"
                     "tap Canvas/Menu/menuHolder/menu/speedUpBtn\n"
                     "run 0.5\n"
                     "tap Canvas/speedUpPop/child/starBtn\n"
                     "print object Timer\n"
                     "run 60\n"
                     "print object Timer\n"
                     "pause\n"
                     "realtime 100\n"
                     "resume\n"
                     "print object Timer\n"
                     "print pref star\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    const int granted = lines[0]["moneyTimeInt"];
    // The grant is 180 s, and one second has ticked off before the print.
    EXPECT_EQ(granted, 179) << r.out;
    const int before = lines[1]["moneyTimeInt"];
    EXPECT_NEAR(before, granted - 60, 1);
    // Exactly 100, the realtime spent between pause and resume. A second deduction would give
    // before - 200.
    EXPECT_EQ(lines[2]["moneyTimeInt"], before - 100) << r.out;
    // The 50 diamonds less the price of 20.
    EXPECT_EQ(lines[3]["value"], 30);
}

// A refused grant keeps the diamonds; the accelerate run shows its factor, a pop pauses it.
TEST(BoostsScript, ARefusedGrantKeepsTheDiamondsAndAcceleratePausesUnderAPop) {
    auto dir = FreshDir("boost-refused");
    auto r = RunIn(dir, "refused", kNow,
                 SettledTutorialScript() +
                     "set star int 50\n"
                     "set moneyTimeInt int 3500\n"
                     "set AccelerateMergeTime int 300\n"
                     "boot\n"
                     "run 1\n"
                     "print timescale\n"
                     "tap Canvas/Menu/menuHolder/menu/speedUpBtn\n"
                     "run 0.5\n"
                     "tap Canvas/speedUpPop/child/starBtn\n"
                     "print pref star\n"
                     "print timescale\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0]["timescale"], 2.0) << r.out;
    // The grant would lead to 3500 + 180 = 3680 s; it is refused, and the price of 20 stays
    // unpaid.
    EXPECT_EQ(lines[1]["value"], 50) << "3500 s left take no 180 s grant";
    // The open pop holds the scale at 0 in place of the accelerate factor of 2.
    EXPECT_EQ(lines[2]["timescale"], 0.0);
}

// Leaving and coming back 120 s later: the speed-up and auto-merge countdowns are 120 s lower,
// the accelerate run is whole.
TEST(BoostsScript, ARestartTakesTheTimeAwayOffTwoCountdownsAndNotTheAccelerateRun) {
    auto dir = FreshDir("boost-restart");
    auto first = RunIn(dir, "first", kNow,
                     SettledTutorialScript() +
                         "set moneyTimeInt int 600\n"
                         "set AutoMergeTime int 600\n"
                         "set AccelerateMergeTime int 600\n"
                         "boot\n"
                         "run 2\n"
                         "pause\n"
                         "print pref moneyTimeInt\n"
                         "print pref AutoMergeTime\n"
                         "print pref AccelerateMergeTime\n"
                         "print pref offlineTime\n"
                         "quit\n");
    ASSERT_EQ(first.status, 0) << first.out;
    const auto saved = JsonLines(first.out);
    ASSERT_EQ(saved.size(), 4u) << first.out;
    // The pause stored the moment of leaving. The next start is counted from it and not from kNow,
    // because the first run had already used up some seconds by then.
    const auto left = bulwark::OfflineReward::FromTickText(saved[3]["value"].get<std::string>());
    ASSERT_TRUE(left.has_value()) << first.out;
    // Rounding up before adding 120 keeps the time away from falling short of 120 s when LocalText
    // drops the fraction.
    const std::string later = LocalText(std::ceil(*left) + 120.0);
    auto second = RunIn(dir, "second", later,
                      "boot\n"
                      "run 1\n"
                      "print object Timer\n"
                      "print object AutoMergePop\n"
                      "print object AccelerateMergePop\n");
    ASSERT_EQ(second.status, 0) << second.out;
    const auto lines = JsonLines(second.out);
    ASSERT_EQ(lines.size(), 3u) << second.out;
    const int speedUp = saved[0]["value"], autoMerge = saved[1]["value"], accelerate = saved[2]["value"];
    // The boot runs a few seconds of its own before the prints, the same for all three: the
    // accelerate run lost only those, the two countdowns 120 s more, and the loading screen's
    // seconds (the wall clock starts at --now before it).
    const int boot = accelerate - lines[2]["remian"].get<int>();
    EXPECT_GE(boot, 0) << second.out;
    EXPECT_LE(boot, 8) << second.out;
    // With 598 s saved for each, a remian of 594 gives boot 4; a moneyTimeInt of 472 then means
    // 598 - 472 - 4 = 122 s lost, inside 120 to 128.
    for (int lost : {speedUp - lines[0]["moneyTimeInt"].get<int>() - boot, autoMerge - lines[1]["remainTime"].get<int>() - boot}) {
        EXPECT_GE(lost, 120) << second.out;
        EXPECT_LE(lost, 128) << second.out;
    }
}

// Auto-merge merges two equal forts and saves the board and the new highest level.
TEST(BoostsScript, AutoMergeMergesAndSavesTheBoard) {
    auto dir = FreshDir("boost-automerge");
    // An AutoMergeTime of 100 has auto-merge running from the boot, so the script needs no tap.
    auto r = RunIn(dir, "automerge", kNow,
                 SettledTutorialScript() +
                     "set plantform0 int 3\n"
                     "set plantform1 int 3\n"
                     "set maxFortLv int 3\n"
                     "set AutoMergeTime int 100\n"
                     "boot\n"
                     "run 2\n"
                     "print pref plantform0\n"
                     "print pref plantform1\n"
                     "print pref maxFortLv\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // The merged fort stays in slot 0 and slot 1 is emptied: 3 and 3 become 4 and 0.
    EXPECT_EQ(lines[0]["value"], 4) << r.out;
    EXPECT_EQ(lines[1]["value"], 0);
    EXPECT_EQ(lines[2]["value"], 4);
}
