/*
 * Two runs of the game, with and without `--flat-board`, check that the option brings in the flat
 * board and that a fort from the old shooting store is moved onto it. Lines are looked up by a
 * field and its value, so their order in the output does not matter.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"

#include <sstream>

using namespace testutil;

namespace {

// Returns the first matching JSON object, or null when there is none, so callers check is_object()
// before they read a field.
nlohmann::json LineNamed(const std::string& out, const std::string& field, const std::string& value) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value and is
        // skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.value(field, "") == value) return j;
    }
    return nullptr;
}

}  // namespace

// The level 5 fort stored under `plantform_shoot2` must show up in slot 12, be saved as
// `plantform12`, and leave 0 in the old key, so that it exists only once.
TEST(FlatBoardScript, TheOldShootingStorePutsItsFortOnTheShootingRow) {
    auto dir = FreshDir("flatboard");
    auto script = WriteFile(dir / "s.txt",
                            "set plantform_shoot2 int 5\nboot\nrun 1\nprint object Plantform\n"
                            "print pref plantform_shoot2\nprint pref plantform12\nquit\n");
    auto r = RunGame("--flat-board --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto board = LineNamed(r.out, "name", "Plantform");
    ASSERT_TRUE(board.is_object()) << r.out;
    EXPECT_EQ(board["levels"][12], 5) << r.out;
    const auto cleared = LineNamed(r.out, "key", "plantform_shoot2");
    ASSERT_TRUE(cleared.is_object()) << r.out;
    EXPECT_EQ(cleared["value"], 0) << r.out;
    const auto saved = LineNamed(r.out, "key", "plantform12");
    ASSERT_TRUE(saved.is_object()) << r.out;
    EXPECT_EQ(saved["value"], 5) << r.out;
}

TEST(FlatBoardScript, TheGameWithoutTheOptionHasNoFlatBoard) {
    auto dir = FreshDir("noflatboard");
    auto script = WriteFile(dir / "s.txt", "boot\nrun 1\nprint object Plantform\nquit\n");
    auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    EXPECT_FALSE(LineNamed(r.out, "name", "Plantform").is_object()) << r.out;
}
