/*
 * Scripted runs of the game check that the daily check-in and the turntable pay and save their
 * keys, and that the network setting decides whether the check-in opens unasked. The keys that
 * make the offers available are set before `boot`, so the first start already sees them. The first
 * test then works through the buttons in order, closing the check-in page before it goes to the
 * turntable, and matches its seven printed lines by position. The second runs one script under
 * both network settings and looks for a field in the printed object.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

// A check-in claim and a video spin through the buttons, from a script, on the last evening
// of a year, with the keys they write.
TEST(DailyRewardsScript, ACheckInClaimAndAWheelSpinWithTheirKeys) {
    // `star` starts at 0 so that the printed balance is the reward itself, and FreeTurnTable
    // starts at 3 so that one spin shows as a drop to 2.
    auto dir = FreshDir("daily-script");
    auto script = WriteFile(dir / "daily.txt", SettledTutorialScript() +
                                                   "set star int 0\n"
                                                   "set NewDay int 1\n"
                                                   "set FreeTurnTable int 3\n"
                                                   "set CheckIn_LIMIT_1 int 1\n"
                                                   "boot\n"
                                                   "run 1\n"
                                                   "tap Canvas/checkInBtn\n"
                                                   "run 0.5\n"
                                                   "tap Canvas/CheckIn/content/claimBtn\n"
                                                   "print pref CheckInDay\n"
                                                   "print pref NewDay\n"
                                                   "print pref star\n"
                                                   "print pref CheckInCount\n"
                                                   "tap Canvas/CheckIn/content/closeBtn\n"
                                                   "run 0.5\n"
                                                   "tap Canvas/turntableBtn\n"
                                                   "run 0.5\n"
                                                   "tap Canvas/TurnTable/turntable/adBtn\n"
                                                   "run 3.5\n"
                                                   "print pref FreeTurnTable\n"
                                                   "print pref DrawCount\n"
                                                   "print object TurnTableManager\n"
                                                   "quit\n");
    // The script plays 6 s in all from 23:50, so it ends well before midnight and the date does
    // not change under the claim.
    auto r = RunGame("--seed 3 --now 2024-12-31T23:50:00 --data-dir '" + dir.string() + "/data' --script '" +
                     script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0]["value"], 1);
    // NewDay was set to 1 before the start; the claim turns it to 0.
    EXPECT_EQ(lines[1]["value"], 0);
    EXPECT_EQ(lines[2]["value"], 5) << "day 1 pays 5 diamonds";
    EXPECT_EQ(lines[3]["value"], 1);
    // The video spin takes one of the three and DrawCount, on the next line, rises to 1.
    EXPECT_EQ(lines[4]["value"], 2);
    EXPECT_EQ(lines[5]["value"], 1);
    // The 3.5 s run after the tap must be long enough for the wheel to stop. Searching the dumped
    // text finds the field at whatever depth it is nested; the pattern has no space after the
    // colon because dump() without an indent writes none.
    EXPECT_EQ(lines[6].dump().find("\"spinning\":false") != std::string::npos, true) << lines[6].dump();
}

// Off the network the unlocked check-in never opens by itself; on it, a due one does.
TEST(DailyRewardsScript, TheNetworkDecidesWhetherADueCheckInOpensByItself) {
    for (const char* network : {"on", "off"}) {
        SCOPED_TRACE(network);
        // One directory for each setting, so the save left by the "on" run cannot affect the "off"
        // run.
        auto dir = FreshDir(std::string("daily-network-") + network);
        auto script = WriteFile(dir / "net.txt", SettledTutorialScript() +
                                                     "set NewDay int 1\n"
                                                     "set CheckIn_LIMIT_1 int 1\n"
                                                     "boot\n"
                                                     "run 5\n"
                                                     "print object CheckInManager\n"
                                                     "quit\n");
        auto r = RunGame(std::string("--seed 3 --network ") + network + " --data-dir '" + dir.string() + "/data' --script '" +
                         script.string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        const auto lines = JsonLines(r.out);
        ASSERT_EQ(lines.size(), 1u) << r.out;
        const std::string described = lines[0].dump();
        // The std::string makes this a comparison of text; two plain character pointers would be
        // compared by address.
        EXPECT_NE(described.find(std::string("\"open\":") + (network == std::string("on") ? "true" : "false")), std::string::npos)
            << described;
    }
    // A value other than the two used above is refused with exit status 2.
    EXPECT_EQ(RunGame("--headless --seconds 0 --network maybe").status, 2);
}
