/*
 * Plays the tutorial in scripted headless runs and reads its progress from stored keys and from
 * the guide's own state. The tests share a helper that keeps the data folder beside the script, so
 * two runs in one folder act as a quit and a restart of the same game. A common run of taps brings
 * a fresh game up to the merge.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace testutil;

namespace {

// The data folder depends on dir alone, while name picks the script file. Calls with the same dir
// therefore continue from the same store, and different names keep both scripts on disk.
RunResult RunIn(const std::filesystem::path& dir, const std::string& name, const std::string& script) {
    auto file = WriteFile(dir / (name + ".txt"), script);
    return RunGame("--headless --seed 7 --data-dir '" + dir.string() + "/data' --script '" + file.string() + "'");
}

// Three panel taps and two buys, stopping just before the two copies are dragged together. The
// runs between taps give each next step time to appear, so shortening them can make a tap miss its
// target.
const char* kToTheMerge =
    "boot\n"
    "run 2\n"
    "tap Canvas/GuideController/mask_big\nrun 0.3\n"
    "tap Canvas/GuideController/mask_big\nrun 0.3\n"
    "tap Canvas/GuideController/mask_big\nrun 1\n"
    "tap Canvas/GuideController/Grids/rectBuy(Clone)\nrun 1.5\n"
    "tap Canvas/GuideController/Grids/rectBuy(Clone)\nrun 1.5\n";

}  // namespace

// A fresh data folder: the panels and the guided copies taken by taps lead into the waves.
TEST(TutorialScript, AFreshGameTapsThroughTheFirstGuideIntoTheWaves) {
    const auto dir = FreshDir("tutorial-first");
    // Picks up where the shared taps stop: the drag merges slot 0 into slot 1, then the back
    // button and a last panel end the guide.
    auto r = RunIn(dir, "first", std::string(kToTheMerge) +
                                     "drag plantform0 plantform1\nrun 3.5\n"
                                     "tap Canvas/GuideController/Grids/backBtn(Clone)\nrun 2\n"
                                     "tap Canvas/GuideController/mask_big\nrun 1\n"
                                     "print pref FirstBuy_GUIDE_1\nprint pref BuyGuide\nprint pref MergeGuide\n"
                                     "print pref DragGuide\nprint object BrickGenerate\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_EQ(lines[1]["value"], 2);
    EXPECT_EQ(lines[2]["value"], 1);
    EXPECT_EQ(lines[3]["value"], 1);
    EXPECT_EQ(lines[4]["waving"], true) << "the first wave";
}

// A quit at the merge step comes back to it.
TEST(TutorialScript, AQuitAtTheMergeResumesThere) {
    const auto dir = FreshDir("tutorial-resume");
    auto r = RunIn(dir, "quit", std::string(kToTheMerge) + "quit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // This script sets nothing, so the step it resumes at can come only from what the first run
    // saved.
    r = RunIn(dir, "back", "boot\nrun 1\nprint pref FirstBuystepPath\nprint object Canvas/GuideController\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // The saved step is 5, after five taps, while the key of the step shown ends in 6.
    EXPECT_EQ(lines[0]["value"], 5);
    EXPECT_EQ(lines[1]["guideIndex"], 0);
    EXPECT_EQ(lines[1]["stepKey"], "guide_1_6");
}

// League 1 unlocks its buttons as its guides start.
TEST(TutorialScript, LeagueOneUnlocksItsButtonsAsItsGuidesStart) {
    const auto dir = FreshDir("tutorial-league1");
    // Marks the earlier guides as done in the store, so the run starts directly at league 1.
    auto r = RunIn(dir, "l1",
                   "set league int 1\nset maxLeague int 1\nset FirstBuy_GUIDE_1 int 1\nset BuyGuide int 2\n"
                   "set MergeGuide int 1\nset DragGuide int 1\n"
                   "boot\nrun 1\n"
                   "print pref Recruing_LIMIT_1\nprint pref Promete_LIMIT_1\nprint pref DoubleAttack_LIMIT_1\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    auto lines = JsonLines(r.out);
    // The upgrade guide is done; forts on the front row hit the first zombies.
    r = RunIn(dir, "l1b",
              "set Promote_GUIDE_1 int 1\nset plantform10 int 6\nset plantform11 int 6\nset plantform12 int 6\n"
              "boot\nrun 30\n"
              "print pref DoubleAttack_LIMIT_1\nprint pref AutoMerge_LIMIT_1\nprint pref DoubleAccelerate_LIMIT_1\n"
              "print object Canvas/GuideController\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // Answers of both runs go into one list: 0 to 2 from the first, 3 to 6 from the second.
    // DoubleAttack_LIMIT_1 is thus read twice, 0 at index 2 and 1 at index 3.
    for (const auto& line : JsonLines(r.out)) lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_EQ(lines[1]["value"], 1);
    EXPECT_EQ(lines[2]["value"], 0) << "the speed-up guide waits for its first zombie hit";
    EXPECT_EQ(lines[6]["guideIndex"], 2) << "the speed-up guide runs";
    for (int i = 3; i < 6; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)]["value"], 1) << i;
}
