#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

namespace {

nlohmann::json PrefValue(const std::string& out, const std::string& key) {
    for (const nlohmann::json& j : JsonLines(out))
        if (j.value("key", "") == key) return j["value"];
    return nullptr;
}

}  // namespace

// A script enters the challenge from the main scene, taps the cell of level 1 and wins it
// without turning the shooter, claims, and goes home; the boost countdowns are saved on leaving.
TEST(ChallengeScript, EntersWinsLevelOneAndComesHome) {
    auto dir = FreshDir("challenge_script");
    auto script = WriteFile(dir / "play.txt", SettledTutorialScript() +
                                                  "set maxFortLv int 10\n"
                                                  "set moneyTimeInt int 100\n"
                                                  "boot\nrun 1\n"
                                                  "tap Canvas/ChallengeEntry/challengeBtn\nrun 1\n"
                                                  "print pref moneyTimeInt\n"
                                                  "tap cell1\nrun 30\n"
                                                  "tap Canvas/PassPop(Clone)/panel/yes\nrun 1\n"
                                                  "print pref maxUnLockLv\nprint pref RemainChallenge\nprint pref star\n"
                                                  "tap homeBtn\nrun 1\n"
                                                  "print pref FromChallenge\nquit\n");
    auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(PrefValue(r.out, "maxUnLockLv"), 2) << r.out;
    EXPECT_EQ(PrefValue(r.out, "RemainChallenge"), 2) << r.out;
    EXPECT_EQ(PrefValue(r.out, "star"), 10) << r.out;
    // The speed-up countdown was saved on leaving (a second or two of it ran in the main scene).
    EXPECT_GE(PrefValue(r.out, "moneyTimeInt"), 97) << r.out;
    EXPECT_LE(PrefValue(r.out, "moneyTimeInt"), 100) << r.out;
    EXPECT_EQ(PrefValue(r.out, "FromChallenge"), 0) << "home at once: the offline offer read and cleared it";
}
