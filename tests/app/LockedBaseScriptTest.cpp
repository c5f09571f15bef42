/*
 * Checks the two fort bases that a new game keeps locked. One test opens both by way of the unlock
 * pop and its video button, and follows the count of locked bases down to zero. The other buys
 * sixteen times without unlocking and checks that nothing was placed on them. Both run the binary
 * on a fresh save and pick out lines by key or name, not by index.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <sstream>

using namespace testutil;

namespace {

// The value of the last `print pref KEY` line for `key`.
nlohmann::json LastPref(const std::string& out, const std::string& key) {
    // Stays null when the key was not printed, so a comparison with a number fails instead of
    // passing by accident. Lines without a key count as an empty one and are passed over.
    nlohmann::json found;
    for (const auto& j : JsonLines(out))
        if (j.value("key", "") == key) found = j["value"];
    return found;
}

RunResult RunScript(const std::string& name, const std::string& body) {
    auto dir = FreshDir(name);
    auto script = WriteFile(dir / "s.txt", SettledTutorialScript() + body + "quit\n");
    return RunGame("--data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
}

}  // namespace

TEST(LockedBaseScript, TwoUnlockVideosOpenBothBases) {
    const auto r = RunScript("unlock-both",
                             "boot\nrun 1\nprint pref UnlockingBase\n"
                             "tap Canvas/FortLvPanel/JiesuoBtns/JiesuoBtn1\nrun 0.1\n"
                             "tap Canvas/JiesuoPop/panel/adBtn\nrun 0.5\nprint pref UnlockingBase\n"
                             "tap Canvas/FortLvPanel/JiesuoBtns/JiesuoBtn2\nrun 0.1\n"
                             "tap Canvas/JiesuoPop/panel/adBtn\nrun 0.5\n"
                             "print pref UnlockingBase\nprint object JiesuoDizuo\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<int> counts;
    for (const auto& j : JsonLines(r.out))
        if (j.value("key", "") == "UnlockingBase") counts.push_back(j["value"].get<int>());
    // One print before the first video and one after each: 2, then 1, then 0. Comparing the whole
    // list also catches a video that opens both bases at once.
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0})) << r.out;
    bool described = false;
    for (const auto& j : JsonLines(r.out))
        if (j.value("name", "") == "JiesuoDizuo") {
            described = true;
            EXPECT_EQ(j["tags"], nlohmann::json({"plantform", "plantform"})) << r.out;
        }
    // Without this flag, a missing object line would skip the tag check above and let the test
    // pass.
    EXPECT_TRUE(described) << r.out;
}

TEST(LockedBaseScript, SixteenBuysOnANewGameLeaveTheLockedBasesEmpty) {
    std::string buys;
    for (int i = 0; i < 16; ++i) buys += "tap ShootShopBuy_Button\nrun 0.3\n";
    const auto r = RunScript("sixteen-buys", "set Gold string 10000000\nboot\nrun 1\n" + buys +
                                                 "run 1\nprint pref plantform12\nprint pref plantform13\nprint pref plantform14\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(LastPref(r.out, "plantform12"), 1) << r.out;
    EXPECT_EQ(LastPref(r.out, "plantform13"), 0) << r.out;
    EXPECT_EQ(LastPref(r.out, "plantform14"), 0) << r.out;
}
