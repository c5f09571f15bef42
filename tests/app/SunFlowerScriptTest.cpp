/*
 * Runs the binary on a script that lets a sunflower fill its pile, taps the pile and follows the
 * gold balance from before to after. Object and pref prints on both sides of the tap show that the
 * amount leaves the pile and reaches the store.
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


// A player without forts lets the sunflower work for half a minute, then taps its pile.
TEST(SunFlowerScript, AfterThirtyTwoSecondsThePileShows160AndATapPaysIt) {
    auto dir = FreshDir("sunflower");
    // MergeGuide is set after the settled tutorial's lines, so this 0 is the value that holds at
    // boot. With no other income, a change in Gold can be put down to the pile.
    auto script = WriteFile(dir / "pile.txt", SettledTutorialScript() +
                                                  "set Gold string 1000\n"
                                                  "set MergeGuide int 0\n"  // no fort drops, no kill pays
                                                  "boot\n"
                                                  "run 32\n"
                                                  "print object SunFlower\n"
                                                  "print pref Gold\n"
                                                  "tap SunFlower/coinDrapPos\n"
                                                  "run 3\n"
                                                  "print pref Gold\n"
                                                  "print object SunFlower\n");
    auto r = RunGame("--seed 1 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0]["sunFlower"]["total"], "160");
    EXPECT_EQ(lines[0]["sunFlower"]["thrown"], 6);
    // Gold is kept as a string, hence the quoted numbers. It is still 1000 here: what the pile
    // shows is not paid until the tap.
    EXPECT_EQ(lines[1]["value"], "1000");
    // 1000 + 160 from the pile, read 3 s after the tap.
    EXPECT_EQ(lines[2]["value"], "1160");
    EXPECT_EQ(lines[3]["sunFlower"]["total"], "") << "the total went with the pile";
}
