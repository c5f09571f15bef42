/*
 * Pairs of game runs check that a fort drops onto an empty board after twenty seconds and is still
 * there after a restart. The first run plays and prints the board twice, and the second starts
 * from the same data directory and prints it once.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

using namespace testutil;

namespace {

// The levels of `print object Plantform3D` in the output, in order.
std::vector<nlohmann::json> Boards(const std::string& out) {
    std::vector<nlohmann::json> boards;
    for (const auto& line : JsonLines(out))
        if (line.value("name", "") == "Plantform3D") boards.push_back(line["levels"]);
    return boards;
}

// A level of 0 is an empty slot, so only levels above 0 count.
int Forts(const nlohmann::json& levels) {
    int n = 0;
    for (const auto& level : levels) n += level.get<int>() > 0 ? 1 : 0;
    return n;
}

}  // namespace

// Twenty seconds of play drop one fort once the merge hint is done, none before; the drop
// survives a quit without any other save.
TEST(DropsScript, AFortDropsAfterTwentySecondsAndSurvivesAQuit) {
    // With 1 a fort is due and with 0 none is, so the flag doubles as the expected number of forts
    // in the checks below.
    for (int mergeGuide : {1, 0}) {
        auto dir = FreshDir("drops-" + std::to_string(mergeGuide));
        const std::string data = " --data-dir '" + dir.string() + "/data'";
        // The prints come at 18 s and 21 s, on either side of the twenty-second drop.
        auto first = WriteFile(dir / "first.txt", SettledTutorialScript() + "set MergeGuide int " +
                                                      std::to_string(mergeGuide) +
                                                      "\nboot\nrun 18\nprint object Plantform3D\nrun 3\n"
                                                      "print object Plantform3D\nprint object PackageManager\nquit\n");
        auto r = RunGame("--seed 5" + data + " --script '" + first.string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        auto boards = Boards(r.out);
        ASSERT_EQ(boards.size(), 2u) << r.out;
        EXPECT_EQ(Forts(boards[0]), 0) << r.out;
        EXPECT_EQ(Forts(boards[1]), mergeGuide) << r.out;

        // No keys are set here, so the board can come only from the save. One second of play is
        // too short for a new drop to be mistaken for the old fort.
        auto second = WriteFile(dir / "second.txt", "boot\nrun 1\nprint object Plantform3D\nquit\n");
        r = RunGame(data + " --script '" + second.string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        boards = Boards(r.out);
        ASSERT_EQ(boards.size(), 1u) << r.out;
        EXPECT_EQ(Forts(boards[0]), mergeGuide) << "the dropped fort came back: " << r.out;
    }
}
