/*
 * Buys one upgrade through a scripted headless run and checks the shop page, the stored level, the
 * gold left and that time runs again after closing. Unlike a check by position, the answers are
 * looked up by a field's value, so the order of the prints does not matter to the checks.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

using namespace testutil;

namespace {

// Returns the first line whose field equals value, or a JSON null if none does. A line without the
// field counts as "" and is passed over; a field that holds something other than a string makes
// value() throw.
nlohmann::json Answer(const std::vector<nlohmann::json>& lines, const std::string& field, const std::string& value) {
    for (const auto& j : lines)
        if (j.value(field, "") == value) return j;
    return nullptr;
}

}  // namespace

// A player with 100,000 gold opens the upgrades from the bottom row and buys attack step 1.
TEST(UpgradeScript, AttackStepOneFromTheBottomRow) {
    const auto dir = FreshDir("upgrade");
    // The page is printed before the buy tap, so it shows step 1 still for sale; the level and
    // gold are read after it.
    const auto script = WriteFile(dir / "script.txt", SettledTutorialScript() +
                                                          "set Gold string 100000\n"
                                                          "boot\nrun 1\n"
                                                          "tap Canvas/Bottombar/upgradeBtn\nrun 0.5\n"
                                                          "print object ShopChange\n"
                                                          "tap Canvas/shop/otherView/content/vip2/button\n"
                                                          "print pref upLevel\nprint pref Gold\n"
                                                          "tap Canvas/shop/backBtn\nrun 0.5\n"
                                                          "print timescale\nquit\n");
    const auto r = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    const auto page = Answer(lines, "name", "ShopChange");
    // A missing page comes back as null, and indexing a const null throws, so the test stops here
    // first.
    ASSERT_TRUE(page.is_object()) << r.out;
    EXPECT_EQ(page["tab"], "other") << r.out;
    EXPECT_EQ(page["attack"][0]["state"], "buy") << r.out;
    EXPECT_EQ(page["attack"][0]["price"], "46,000") << r.out;
    EXPECT_EQ(Answer(lines, "key", "upLevel")["value"], 2) << r.out;
    // 100,000 - 46,000 = 54,000. The page shows its price with a comma, the store keeps plain
    // digits.
    EXPECT_EQ(Answer(lines, "key", "Gold")["value"], "54000") << r.out;
    bool resumed = false;
    // The key is tested first because reading an absent key from a const object is not allowed.
    for (const auto& j : lines) resumed |= j.contains("timescale") && j["timescale"] == 1.0;
    EXPECT_TRUE(resumed) << "the page closed and the game runs again: " << r.out;
}
