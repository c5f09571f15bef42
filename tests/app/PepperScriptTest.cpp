/*
 * Follows one player through both uses of the pepper feature: throwing the bomb by dragging it
 * onto the barrier, then buying a level on the upgrade page with gold. The script prints the
 * charge counts after the throw and the level, gold and time scale after the purchase, and the
 * checks read these six lines by index.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <sstream>
#include <string>
#include <vector>

using namespace testutil;

// A player without forts drags the pepper bomb onto the barrier, then buys a pepper level.
TEST(PepperScript, TheBombUsesTheExtraChargeAndTheGoldUpgradeChargesItsPrice) {
    auto dir = FreshDir("pepper");
    auto script = WriteFile(dir / "pepper.txt", SettledTutorialScript() +
                                                    "set ExtraPepper float 1\n"
                                                    "boot\n"
                                                    "run 1\n"
                                                    "drag Canvas/Pepper LanGan\n"
                                                    "run 1\n"
                                                    "print pref ExtraPepper\n"
                                                    "print pref BattlePepper\n"
                                                    "set Gold string 100000\n"
                                                    "tap Canvas/PepperUpBtn\n"
                                                    "print object Canvas/PepperUpgrade\n"
                                                    "tap Canvas/PepperUpgrade/panel/coinUpBtn\n"
                                                    "run 1\n"
                                                    "print pref PepperLevel\n"
                                                    "print pref Gold\n"
                                                    "print timescale\n"
                                                    "quit\n");
    auto r = RunGame("--seed 1 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0]["value"], 0.0) << "the extra charge went first";
    // Only ExtraPepper is seeded, so the 1.0 here is the ordinary charge, untouched by the throw.
    // Had the throw taken this one first, the two values would be swapped.
    EXPECT_EQ(lines[1]["value"], 1.0);
    // The page must be open before its buy button is tapped, so this tells a page that did not
    // open from a purchase that failed.
    EXPECT_EQ(lines[2]["active"], true) << r.out;
    EXPECT_EQ(lines[3]["value"], 1);
    // 100000 - 95350 = 4650 gold for the first level. The balance is saved as text, hence the
    // string comparison.
    EXPECT_EQ(lines[4]["value"], "95350");
    EXPECT_EQ(lines[5]["timescale"], 1.0) << "the page closed and the game runs";
}
