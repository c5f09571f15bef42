#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

// A bank saved by an earlier screen clear, opened with the pig on the main screen and paid
// out with the free claim: "PiggyGold" empties at the tap and "Gold" takes it a moment later;
// the free claim is gone for the rest of the visit.
TEST(PiggyScript, TheBankButtonAndTheFreeClaimEmptyTheBankIntoGold) {
    auto dir = FreshDir("piggy-script");
    auto script = WriteFile(dir / "piggy.txt", SettledTutorialScript() +
                                                   "set MergeGuide int 0\n"
                                                   "set Gold string 0\n"
                                                   "set PiggyGold string 480\n"
                                                   "boot\n"
                                                   "run 1\n"
                                                   "tap Canvas/piggyBank/piggyBtn\n"
                                                   "run 0.5\n"
                                                   "print timescale\n"
                                                   "print object PiggyGold\n"
                                                   "tap Canvas/piggyPop/scalePop/freeBtn\n"
                                                   "print pref PiggyGold\n"
                                                   "run 2\n"
                                                   "print pref Gold\n"
                                                   "print object PiggyGold\n"
                                                   "print timescale\n"
                                                   "quit\n");
    auto r = RunGame("--seed 1 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0]["timescale"], 0.0) << "the pop pauses the game";
    EXPECT_TRUE(lines[1]["popOpen"]) << lines[1].dump();
    EXPECT_TRUE(lines[1]["freeShown"]);
    EXPECT_EQ(lines[1]["content"], 480.0);
    EXPECT_EQ(lines[2]["value"], "0") << "emptied at the claim";
    EXPECT_EQ(lines[3]["value"], "480") << "four credits of 120";
    EXPECT_FALSE(lines[4]["popOpen"]);
    EXPECT_FALSE(lines[4]["freeShown"]) << "not again in this visit";
    EXPECT_EQ(lines[5]["timescale"], 1.0) << "and its close resumes it";
}
