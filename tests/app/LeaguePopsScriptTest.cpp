/*
 * Drives two league promotions from the boss fight to the saved result, tapping each pop in the
 * order a player meets it. Each script seeds a nearly full progress bar and three strong forts,
 * boots, and runs 95 seconds so that the boss can arrive and die before the first claim is tapped.
 * The taps depend on one another, because each claim leads to the next pop. The prefs are printed
 * last, and the checks address the output by line index.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>
#include <vector>

using namespace testutil;

namespace {

// Starts from an empty directory with the tutorial settled, so no earlier save or guide step gets
// in the way of the taps. The fixed seed and clock keep the fight and the date-bound features the
// same from run to run.
RunResult RunScript(const std::string& name, const std::string& script) {
    auto dir = FreshDir(name);
    auto file = WriteFile(dir / (name + ".txt"), SettledTutorialScript() + script);
    return RunGame("--seed 7 --now 2024-03-07T12:00:00 --data-dir '" + dir.string() + "/data' --script '" +
                   file.string() + "'");
}

}  // namespace

// A player fills the bar, the forts kill the boss, and the first promotion's pops are tapped through.
TEST(LeaguePopsScript, TappingThroughTheFirstPromotionPaysBothAwardsAndReachesLeagueOne) {
    // A progress of 299 leaves the bar just short of full, so the boss has to be earned in play
    // instead of being there at boot.
    auto r = RunScript("first-promotion",
                       "set leagueProgress float 299\n"
                       "set plantform10 int 12\n"
                       "set plantform11 int 12\n"
                       "set plantform12 int 12\n"
                       "set maxFortLv int 12\n"
                       "set Gold string 1000\n"
                       "boot\n"
                       "run 95\n"
                       "print object BossChallengePop(Clone)\n"
                       "tap Canvas/BossChallengePop(Clone)/bg/claimBtn\n"
                       "run 1\n"
                       "print object RankPop(Clone)\n"
                       "tap Canvas/RankPop(Clone)/panel/claimBtn\n"
                       "run 1\n"
                       "tap Canvas/CheckIn/content/closeBtn\n"
                       "run 1\n"
                       "print pref league\n"
                       "print pref BossChallengeAward\n"
                       "print pref BossChallengeRankAward\n"
                       "print pref Gold\n"
                       "print pref star\n"
                       "print pref Signin\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0]["name"], "BossChallengePop(Clone)") << r.out;
    EXPECT_EQ(lines[1]["name"], "RankPop(Clone)") << r.out;
    EXPECT_EQ(lines[2]["value"], 1);
    // Both award prefs read zero once claimed; an amount left here would mean that a pop closed
    // without clearing what it paid.
    EXPECT_EQ(lines[3]["value"], 0.0);
    EXPECT_EQ(lines[4]["value"], 0.0);
    // Gold is saved as text, so it is parsed before comparing. Only growth above the seeded 1000
    // is checked, since the fight may pay gold too.
    EXPECT_GT(std::stod(lines[5]["value"].get<std::string>()), 1000.0) << "both awards were credited";
    // 1.12 + 1 = 2.12, which is cut to 2. The script seeds no stars, so the whole balance is the
    // reward.
    EXPECT_EQ(lines[6]["value"], 2) << "1.12^1 + 1 diamonds";
    EXPECT_EQ(lines[7]["value"], 2) << "the check-in closed and the swap ran";
}

// From league 1 the next boss leads to a card league: the buff choice comes between the boss
// reward and the promotion pop, and the card taken is saved by its type.
TEST(LeaguePopsScript, TappingThroughAPromotionToACardLeagueSavesTheCardsBuff) {
    // The buff choice has to be answered before the promotion pop can be claimed, so the card is
    // tapped between the two. No check-in is closed here, unlike in the first promotion.
    auto r = RunScript("card-promotion",
                       "set league int 1\n"
                       "set maxLeague int 1\n"
                       "set CurrentLevel int 2\n"
                       "set leagueProgress float 2249\n"
                       "set plantform10 int 20\n"
                       "set plantform11 int 20\n"
                       "set plantform12 int 20\n"
                       "set maxFortLv int 20\n"
                       "set Gold string 1000\n"
                       "boot\n"
                       "run 95\n"
                       "tap Canvas/BossChallengePop(Clone)/bg/claimBtn\n"
                       "run 1\n"
                       "print object SelectBuffPop\n"
                       "tap Canvas/SelectBuffPop/bg/grids/card1/NormalGet\n"
                       "run 1\n"
                       "tap Canvas/RankPop(Clone)/panel/claimBtn\n"
                       "run 3\n"
                       "print pref league\n"
                       "print pref maxLeague\n"
                       "print pref PassLevel\n"
                       "print pref CurrentLevel\n"
                       "print pref BossChallengeAward\n"
                       "print pref BossChallengeRankAward\n"
                       "print pref star\n"
                       "print pref PlayerBuffData1\n"
                       "print pref Signin\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 10u) << r.out;
    EXPECT_EQ(lines[0]["name"], "SelectBuffPop") << r.out;
    EXPECT_EQ(lines[1]["value"], 2) << "league";
    EXPECT_EQ(lines[2]["value"], 2) << "maxLeague";
    // The script seeds league 1 directly but leaves PassLevel alone, so one promotion gives
    // PassLevel 1 while league reaches 2.
    EXPECT_EQ(lines[3]["value"], 1) << "PassLevel counts the promotions of this save";
    EXPECT_EQ(lines[4]["value"], 3) << "CurrentLevel";
    EXPECT_EQ(lines[5]["value"], 0.0);
    EXPECT_EQ(lines[6]["value"], 0.0);
    // 1.12 squared is 1.2544, and 1 more makes 2.2544, which is cut to 2.
    EXPECT_EQ(lines[7]["value"], 2) << "(int) 1.12^2 + 1 diamonds";
    EXPECT_EQ(lines[8]["value"], 5.0) << "the first card's buff, by its type";
    EXPECT_EQ(lines[9]["value"], 1) << "the check-in was seeded at league 1 and is not due again";
}
