/*
 * Walks through two claims in one scripted run of the binary: first a task on the achievement
 * page, then a chest reached from the dead-zombie counter. Progress for both is put in the store
 * before boot, so the script needs no fighting. The taps follow the order in which the pages open,
 * with a run after each that gives the next page time to appear, and the prints are checked by
 * index.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

// A task claim and a chest claim by taps in a headless run, read back from the store.
TEST(TasksAndChestsScript, ATaskAndAChestAreClaimedByTapsAndTheirKeysAreWritten) {
    auto dir = FreshDir("tasks-chests-script");
    // AchieveSaveDay 20250615 is the same day as the --now date passed below; change the two
    // together, or the saved task progress belongs to another day. The achievement page is closed
    // before the chest taps begin. The long run of 15 s comes between claiming the chest and
    // tapping the award's content, which gives the award time to play out.
    auto script = WriteFile(dir / "claims.txt", SettledTutorialScript() +
                                                    "set AchieveSaveDay int 20250615\n"
                                                    "set CurTaskNum0 int 3\n"
                                                    "set deadZombieCount int 60\n"
                                                    "boot\n"
                                                    "run 1\n"
                                                    "tap Canvas/MainTop/achieveBtn\n"
                                                    "run 0.5\n"
                                                    "tap Canvas/AchievementPage/achievementPop/achieveList/achieveItem0/bigBG/getBtn\n"
                                                    "run 0.2\n"
                                                    "print pref AchieveSaveState0\n"
                                                    "print pref star\n"
                                                    "tap Canvas/AchievementPage/achievementPop/closeBtn\n"
                                                    "run 0.5\n"
                                                    "tap Canvas/ZombieDeadCountTips/tapArea\n"
                                                    "run 0.5\n"
                                                    "tap Canvas/BoxawardPage/bg/GetButton\n"
                                                    "run 0.5\n"
                                                    "tap Canvas/GetBoxAward/bg/getBtn\n"
                                                    "run 15\n"
                                                    "tap Canvas/GetBoxAward/PageMaskPage(Clone)/content\n"
                                                    "run 2\n"
                                                    "print pref BoxawardState0\n"
                                                    "print pref NowTarget\n"
                                                    "print object Canvas/GetBoxAward\n"
                                                    "quit\n");
    auto r = RunGame("--seed 3 --now 2025-06-15T12:00:00 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[0]["value"], 1) << "the video task is claimed";
    // The script sets no star value of its own, so the balance read here is the reward itself.
    EXPECT_EQ(lines[1]["value"], 20) << "its 20 diamonds";
    EXPECT_EQ(lines[2]["value"], 2) << "the first milestone is taken";
    EXPECT_EQ(lines[3]["value"], 1) << "the page moved on to the next milestone";
    // Read 2 s after the last tap: the award sequence must have ended, with nothing left to
    // collect.
    EXPECT_FALSE(lines[4]["getBoxAward"]["running"]);
    EXPECT_EQ(lines[4]["getBoxAward"]["canGet"], 0);
}
