/*
 * These tests play scripts against the game binary and check a fort purchase, a lost board with
 * its restarting waves, and a holiday formation. Each script sets saved keys before `boot`, then
 * runs, taps and prints; the test reads the JSON lines back from the output. Answers are matched
 * to prints by position, so an added, removed or moved `print` shifts the indexes in the
 * assertions. Each test has its own fresh directory and a fixed seed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <sstream>
#include <string>
#include <vector>

using namespace testutil;

// Slot 0 starts with a level 2 fort, so the first purchase must land in slot 1. Gold is then
// overwritten with 50, and the second tap has to leave slot 2 at 0.
TEST(CombatScript, APurchaseChargesThePriceAndPlacesTheFortOnTheFirstFreeSlot) {
    auto dir = FreshDir("combat-buy");
    auto script = WriteFile(dir / "buy.txt", SettledTutorialScript() +
                                                 "set plantform0 int 2\n"
                                                 "boot\n"
                                                 "run 1\n"
                                                 "tap ShootShopBuy_Button\n"
                                                 "run 1\n"
                                                 "print pref Gold\n"
                                                 "print object Plantform3D\n"
                                                 "set Gold string 50\n"
                                                 "tap ShootShopBuy_Button\n"
                                                 "run 1\n"
                                                 "print object Plantform3D\n");
    auto r = RunGame("--seed 1 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    // An ASSERT rather than an EXPECT, because indexing past the end of the vector below would be
    // undefined.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // Gold is stored as text, so it is compared with a string; the JSON number 900 would not be
    // equal.
    EXPECT_EQ(lines[0]["value"], "900");
    EXPECT_EQ(lines[1]["levels"][0], 2);
    EXPECT_EQ(lines[1]["levels"][1], 1) << "the first free slot";
    EXPECT_EQ(lines[2]["levels"][2], 0) << "50 gold buys nothing";
}

TEST(CombatScript, ABoardWithoutFortsLosesAtTheBarrierAndTheWavesRestartAfterThreeSeconds) {
    auto dir = FreshDir("combat-lose");
    // MergeGuide 0: no fort drops onto the empty board.
    std::string text = SettledTutorialScript() + "set MergeGuide int 0\nboot\n";
    // 160 steps of half a second cover 80 s. Step i prints two lines: LoseCount at index 2i and
    // BrickGenerate at 2i + 1.
    for (int i = 0; i < 160; ++i) text += "run 0.5\nprint pref LoseCount\nprint object BrickGenerate\n";
    auto script = WriteFile(dir / "lose.txt", text);
    auto r = RunGame("--seed 1 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 320u);
    int lossAt = -1;
    for (int i = 0; i < 160 && lossAt < 0; ++i)
        if (lines[2 * i]["value"].is_number() && lines[2 * i]["value"] == 1) lossAt = i;
    // The loss happened at most half a second before sample lossAt, since the search stops at the
    // first count of 1.
    ASSERT_GE(lossAt, 0) << "no loss in 80 s";
    // Keeps the later samples in range: with lossAt at most 151, the furthest index read is 2 *
    // 158 + 1 = 317 of 320.
    ASSERT_LT(lossAt + 8, 160);
    EXPECT_FALSE(lines[2 * lossAt + 1]["waving"]) << "the waves stop at the loss";
    EXPECT_EQ(lines[2 * lossAt + 1]["zombies"], 0) << "and the field is cleared";
    // Samples 5 and 7 lie on either side of the three seconds. Sample 6 could fall right at the
    // restart, so it is not checked.
    EXPECT_FALSE(lines[2 * (lossAt + 5) + 1]["waving"]) << "2.5 s later they still wait";
    EXPECT_TRUE(lines[2 * (lossAt + 7) + 1]["waving"]) << "3.5 s later they run again";
}

// The tap uses up the saved `guoqing` of 1: the key reads 0 afterwards, while guoqingState goes
// from 0 to 1.
TEST(CombatScript, TheHolidayButtonStartsTheFirstFormation) {
    auto dir = FreshDir("combat-holiday");
    auto script = WriteFile(dir / "holiday.txt", SettledTutorialScript() +
                                                     "set guoqing int 1\n"
                                                     "boot\n"
                                                     "run 1\n"
                                                     "print object BrickGenerate\n"
                                                     "tap Canvas/GuoQing/guoqing\n"
                                                     "run 1\n"
                                                     "print object BrickGenerate\n"
                                                     "print pref guoqing\n");
    // An October holiday day, which the day's first start keeps on.
    auto r = RunGame("--seed 1 --now 2025-10-03T12:00:00 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0]["guoqingState"], 0);
    EXPECT_EQ(lines[1]["guoqingState"], 1);
    EXPECT_EQ(lines[2]["value"], 0);
}
