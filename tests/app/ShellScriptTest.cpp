/*
 * Plays one scripted session of the game in a separate process and judges it by the JSON it
 * prints. The test writes a command file into a fresh folder, runs the binary on it and parses the
 * output. Each print command yields one line, so the checks address answers by print order, and
 * inserting a print shifts the indexes after it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

// With one lightning charge left, the side menu's lightning button sweeps once and counts
// the use; the next press finds none and opens the refill pop, which pauses the game.
TEST(ShellScript, TheLastLightningChargeSweepsAndTheNextPressOpensTheRefillPop) {
    auto dir = FreshDir("shell-lightning");
    // The charge is set before boot, so the game starts with it in the store. Both taps use the
    // same button, and the 4 s run between them keeps the second press apart from the first sweep.
    auto script = WriteFile(dir / "lightning.txt", SettledTutorialScript() +
                                                       "set ShanDianSkillCount int 1\n"
                                                       "boot\n"
                                                       "run 1\n"
                                                       "tap Canvas/Menu/menuHolder/menu/shanDianBtn\n"
                                                       "run 0.2\n"
                                                       "print pref ShanDianSkillCount\n"
                                                       "print pref UseThunderCount\n"
                                                       "print object LaserCleaner\n"
                                                       "run 4\n"
                                                       "tap Canvas/Menu/menuHolder/menu/shanDianBtn\n"
                                                       "run 0.5\n"
                                                       "print object Canvas/ShanDianSkillPop\n"
                                                       "print timescale\n"
                                                       "print object Canvas/Menu\n"
                                                       "quit\n");
    auto r = RunGame("--seed 1 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    // Six prints, six lines; the assert ends the test here on a mismatch, so the indexes below
    // stay in range.
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0]["value"], 0);
    EXPECT_EQ(lines[1]["value"], 1);
    // Printed 0.2 s after the first tap, while the sweep must still be going on.
    EXPECT_EQ(lines[2].dump().find("\"inClear\":true") != std::string::npos, true) << lines[2].dump();
    EXPECT_EQ(lines[3]["active"], true) << lines[3].dump();
    EXPECT_EQ(lines[4]["timescale"], 0.0);
    EXPECT_NE(lines[5].dump().find("\"shanDianSkillCount\":0"), std::string::npos) << lines[5].dump();
}
