/*
 * Plays one battle through the real binary and checks what it leaves in the stored prefs. The
 * first run fights and settles; two later runs on the same data folder start at later --now times,
 * one with the network on and one with it off. The values of one run are the baseline of the next,
 * so the three must stay in this order.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

namespace {

// Forts on the shooting slots, the invitation accepted, a second of taps, the battle run to
// its end and settled; then the keys the battle writes.
std::string BattleScript() {
    std::string text = SettledTutorialScript() + "set MergeGuide int 0\nset maxFortLv int 6\n";
    for (int slot = 10; slot <= 14; ++slot) text += "set plantform" + std::to_string(slot) + " int 20\n";
    text += "boot\nrun 1\ntap Canvas/Battle/battle/gauntletBtn\nrun 0.5\ntap Canvas/BattleScreens/gauntletPop/panel/sureBtn\nrun 2.5\n";
    for (int i = 0; i < 20; ++i) text += "tap Canvas/BattleScreens/BattleUI/aimArea\n";
    text += "run 30\ntap Canvas/BattleScreens/BattleUI/settlePop/panel/sureBtn\nrun 2\n";
    for (const char* key : {"PlayerIntegral", "BattleStar", "star", "BattleUnlock", "MinOfYear", "BattleIO_Integral0"})
        text += std::string("print pref ") + key + "\n";
    return text;
}

TEST(BattleScript, AnInvitationIsFoughtAndSettledAndTheTableDriftsByTheNetworkTime) {
    auto dir = FreshDir("battle-run");
    auto script = WriteFile(dir / "battle.txt", BattleScript());
    const std::string data = " --data-dir '" + dir.string() + "/data'";
    auto r = RunGame("--seed 3 --now 2026-12-27T06:00:00" + data + " --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    // Any value other than 200 passes, so the test does not depend on who won.
    EXPECT_NE(lines[0]["value"], 200) << "the settlement moved the integral";
    EXPECT_EQ(lines[3]["value"], 1) << "the first battle unlocks the entry";
    const int minutes = lines[4]["value"];
    EXPECT_GT(minutes, 0);
    const int integral = lines[5]["value"];

    // An hour later: about 60 minutes more, and the table moves.
    auto later = WriteFile(dir / "later.txt", "boot\nrun 1\nprint pref MinOfYear\nprint pref BattleIO_Integral0\n");
    r = RunGame("--seed 3 --now 2026-12-27T07:00:00" + data + " --script '" + later.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // From 06:00 to 07:00 is 60 minutes; the 1 allows for the time a run spends before it stores
    // the value.
    EXPECT_NEAR(static_cast<int>(lines[0]["value"]) - minutes, 60, 1);
    EXPECT_NE(lines[1]["value"], integral);

    // With the network off nothing moves.
    auto offline = WriteFile(dir / "offline.txt", "boot\nrun 7\nprint pref MinOfYear\nprint pref BattleIO_Integral0\n");
    // Copied out now, because lines is overwritten by the offline run.
    const int stored = lines[0]["value"];
    const int storedIntegral = lines[1]["value"];
    r = RunGame("--seed 3 --network off --now 2026-12-27T09:00:00" + data + " --script '" + offline.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["value"], stored);
    EXPECT_EQ(lines[1]["value"], storedIntegral);
}

}  // namespace
