/*
 * Checks the fort board, the quick buy, a sale and the shop by running the binary on scripts and
 * reading the JSON it prints. The restart tests use two runs on one data folder: the first sets
 * slots, boots and drags, the second boots and prints, so what it shows must have come from
 * storage. The helpers find a printed line by its name or key instead of its position and return
 * JSON null when nothing matches.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <sstream>

using namespace testutil;

namespace {

// The JSON line of `print object Plantform3D`, parsed.
nlohmann::json BoardLine(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Parsing without exceptions lets the search pass over output that is not JSON.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("name", "") == "Plantform3D") return j;
    }
    return nullptr;
}

// The first line with the key wins. Null comes back both for a pref printed as unset and for a key
// that was not printed.
nlohmann::json PrefLine(const std::string& out, const std::string& key) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("key", "") == key) return j["value"];
    }
    return nullptr;
}

struct TwoRuns {
    std::string second;
};

// First run: the given slot levels, a boot, one drag and a quit. Second run on the same data
// folder: the board as it came back, and the top level.
TwoRuns DragAndRestart(const std::string& name, const std::string& setup, const std::string& drag) {
    // The slots are set before the boot so that the board comes up with them. The 1.5 s after the
    // drag give it time to finish before the quit. The second script has no tutorial setup and
    // relies on the stored one.
    auto dir = FreshDir(name);
    auto first = WriteFile(dir / "first.txt", SettledTutorialScript() + setup + "boot\nrun 1\n" + drag + "\nrun 1.5\nquit\n");
    auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + first.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    auto second = WriteFile(dir / "second.txt",
                            "boot\nrun 1\nprint object Plantform3D\nprint pref maxFortLv\nquit\n");
    r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + second.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    return {r.out};
}

}  // namespace

TEST(BoardScript, AMergeSurvivesARestart) {
    // Two forts of level 7 make one of level 8 on the slot dropped on, and the slot dragged from
    // is left at 0.
    const auto runs = DragAndRestart("merge", "set maxFortLv int 7\nset plantform3 int 7\nset plantform5 int 7\n",
                                     "drag plantform3 plantform5");
    const auto board = BoardLine(runs.second);
    ASSERT_TRUE(board.is_object()) << runs.second;
    EXPECT_EQ(board["levels"][5], 8) << runs.second;
    EXPECT_EQ(board["levels"][3], 0) << runs.second;
    EXPECT_EQ(PrefLine(runs.second, "maxFortLv"), 8) << runs.second;
}

TEST(BoardScript, ASwapAndAMoveSurviveARestart) {
    // Different levels do not merge: 7 and 9 trade slots.
    auto runs = DragAndRestart("swap", "set plantform3 int 7\nset plantform5 int 9\n", "drag plantform3 plantform5");
    auto board = BoardLine(runs.second);
    ASSERT_TRUE(board.is_object()) << runs.second;
    EXPECT_EQ(board["levels"][3], 9) << runs.second;
    EXPECT_EQ(board["levels"][5], 7) << runs.second;

    runs = DragAndRestart("move", "set plantform3 int 7\n", "drag plantform3 plantform11");
    board = BoardLine(runs.second);
    ASSERT_TRUE(board.is_object()) << runs.second;
    EXPECT_EQ(board["levels"][3], 0) << runs.second;
    EXPECT_EQ(board["levels"][11], 7) << runs.second;
    // The setup did not write maxFortLv, so it has to be unset still.
    EXPECT_EQ(PrefLine(runs.second, "maxFortLv"), nullptr) << "a move reaches no new level";
}

namespace {

// The JSON line of `print object <name>`, parsed.
nlohmann::json ObjectLine(const std::string& out, const std::string& name) {
    // Like BoardLine, but for a name the caller gives; the first match wins.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("name", "") == name) return j;
    }
    return nullptr;
}

}  // namespace

TEST(BoardScript, TheQuickBuyShowsThePriceAsABareNumber) {
    auto dir = FreshDir("price");
    auto script = WriteFile(dir / "s.txt", SettledTutorialScript() + "boot\nrun 1\nprint object curPrice\nquit\n");
    const auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto price = ObjectLine(r.out, "curPrice");
    ASSERT_TRUE(price.is_object()) << r.out;
    EXPECT_EQ(price["text"], "100") << r.out;
}

TEST(BoardScript, AFortDroppedOnTheTrashCanIsSoldForItsBasePrice) {
    auto dir = FreshDir("sell");
    auto script = WriteFile(dir / "s.txt", SettledTutorialScript() +
                                               "set plantform3 int 1\nboot\nrun 1\nprint pref Gold\n"
                                               "drag plantform3 lajitong\nrun 0.5\nprint object trashcanPop\n"
                                               "tap Canvas/trashcanPop/trashPop/confirm\nrun 0.1\n"
                                               "print pref plantform3\nprint pref Gold\nquit\n");
    const auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<double> golds;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        // Gold is stored as text and printed twice, so both values are collected here; PrefLine
        // would give the first one again.
        if (!j.is_discarded() && j.value("key", "") == "Gold" && j["value"].is_string())
            golds.push_back(std::stod(j["value"].get<std::string>()));
    }
    ASSERT_EQ(golds.size(), 2u) << r.out;
    // Taking the difference makes the starting gold irrelevant: the level 1 fort has to bring
    // exactly 100.
    EXPECT_DOUBLE_EQ(golds[1] - golds[0], 100.0) << r.out;
    EXPECT_EQ(PrefLine(r.out, "plantform3"), 0) << r.out;
}

TEST(BoardScript, TheShopListsEveryRowsKindAndPrice) {
    auto dir = FreshDir("shoprows");
    auto script = WriteFile(dir / "s.txt", SettledTutorialScript() +
                                               "set maxFortLv int 10\nboot\nrun 1\ntap ShootShopShop_Button\nrun 0.5\n"
                                               "print object ShopManager\nquit\n");
    const auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto shop = ObjectLine(r.out, "ShopManager");
    ASSERT_TRUE(shop.is_object()) << r.out;
    const auto& rows = shop["shop"]["rows"];
    ASSERT_EQ(rows.size(), 50u) << r.out;
    std::string kinds;
    for (const auto& row : rows) kinds += row["kind"].get<std::string>().substr(0, 1);
    // The first letters of the kinds in row order: rows 0 to 5 are C, 6 and 7 are D, 8 and 9 are
    // I, and 10 to 49 are L. With maxFortLv at 10, the L rows begin after the tenth row.
    EXPECT_EQ(kinds, "CCCCCCDDII" + std::string(40, 'L')) << r.out;
    EXPECT_EQ(rows[0]["price"], "100");
    // A price in the thousands carries a comma.
    EXPECT_EQ(rows[2]["price"], "2,325");
    EXPECT_EQ(rows[6]["price"], "4") << "diamond rows show the whole diamond price";
    EXPECT_EQ(rows[9]["price"], "");
}
