/*
 * Runs longer scenes that involve several of the game's services at once: the boss challenge with
 * its win and its loss, and rewarded videos on a device and in the editor. Each test seeds prefs,
 * plays for a set number of seconds, and reads the printed JSON lines by index. The video tests
 * share one opening that brings up the fort level-up offer, then differ in platform and in who
 * answers the ad. The counters printed for SDKManager show whether each request was answered once.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <sstream>
#include <string>
#include <vector>

using namespace testutil;

namespace {


// The options text goes onto the command line as it stands, so one helper serves both the default
// platform and the device runs. The name also picks the directory, so each scene needs its own to
// start from a fresh save.
RunResult RunScript(const std::string& name, const std::string& script, const std::string& options = "") {
    auto dir = FreshDir(name);
    auto file = WriteFile(dir / (name + ".txt"), SettledTutorialScript() + script);
    return RunGame("--seed 7 --now 2024-03-07T12:00:00 --data-dir '" + dir.string() + "/data' " + options + " --script '" +
                   file.string() + "'");
}

// The level-up offer opens on the next quick buy: twenty cheap purchases have been counted.
const std::string kOfferOpens =
    "set maxFortLv int 11\n"
    "set FortLevelUp int 20\n"
    "set Gold string 100000\n"
    "boot\n"
    "run 1\n"
    "tap ShootShopBuy_Button\n"
    "run 0.2\n";

}  // namespace

// The two claims and the check-in must be closed in this order before the waves can return, which
// is why the last wait is longer than the others. The prefs then show the promotion, and the last
// line shows that the waves run and the boss phase is over.
TEST(ServicesScript, KillingTheBossRaisesTheLeagueAndTheWavesComeBack) {
    auto r = RunScript("boss-kill",
                 "set leagueProgress float 299\n"
                 "set plantform10 int 12\n"
                 "set plantform11 int 12\n"
                 "set plantform12 int 12\n"
                 "set maxFortLv int 12\n"
                 "boot\n"
                 "run 95\n"
                 "tap Canvas/BossChallengePop(Clone)/bg/claimBtn\n"
                 "run 1\n"
                 "tap Canvas/RankPop(Clone)/panel/claimBtn\n"
                 "run 1\n"
                 "tap Canvas/CheckIn/content/closeBtn\n"
                 "run 6\n"
                 "print pref league\n"
                 "print pref maxLeague\n"
                 "print pref PassLevel\n"
                 "print pref CurrentLevel\n"
                 "print pref bossbtn_state\n"
                 "print pref IsMove\n"
                 "print pref challenge_fail_date\n"
                 "print pref KillBossCount\n"
                 "print object BrickGenerate\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 9u) << r.out;
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_EQ(lines[1]["value"], 1);
    EXPECT_EQ(lines[2]["value"], 1);
    EXPECT_EQ(lines[3]["value"], 2);
    EXPECT_EQ(lines[4]["value"], 1);
    EXPECT_EQ(lines[5]["value"], 1);
    EXPECT_EQ(lines[6]["type"], "float");
    // No challenge was lost, so the failure time is zero; the failed fight in the next test stores
    // a real time under the same key.
    EXPECT_EQ(lines[6]["value"], 0.0);
    EXPECT_EQ(lines[7]["value"], 1);
    EXPECT_EQ(lines[8]["waving"], true);
    EXPECT_EQ(lines[8]["bossPhase"], false);
}

// With no fort on the board the boss walks to the barrier unharmed. The script prints the
// challenge at three points: 2 seconds in, when the fight is on; after 82 more, when it is lost;
// and after another 11, when the retry countdown has ended.
TEST(ServicesScript, ABossAtTheBarrierFailsTheChallengeAndTheWavesRestartWithTheRetryPending) {
    auto r = RunScript("boss-fail",
                 "set leagueProgress float 300\n"
                 "set MergeGuide int 0\n"  // no fort drops onto the empty board
                 "boot\n"
                 "run 2\n"
                 "print object Canvas/progressRoom/menuSlider/BossChallenge\n"
                 "run 82\n"
                 "print object Canvas/progressRoom/menuSlider/BossChallenge\n"
                 "print pref league\n"
                 "print pref LoseCount\n"
                 "print pref gameFaildTimes\n"
                 "print pref challenge_fail_date\n"
                 "run 11\n"
                 "print object BrickGenerate\n"
                 "print object Canvas/progressRoom/menuSlider/BossChallenge\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0]["bossChallenge"]["inChallenge"], true) << "a full bar at the start brings the boss";
    const auto& failed = lines[1]["bossChallenge"];
    EXPECT_EQ(failed["inChallenge"], false);
    EXPECT_EQ(failed["retryPending"], true);
    // The script sets no league, so null means that the loss wrote none either.
    EXPECT_TRUE(lines[2]["value"].is_null()) << "the league stays";
    EXPECT_EQ(lines[3]["value"], 1);
    EXPECT_EQ(lines[4]["value"], 1);
    // Seconds since 2019-01-01 local time, kept with their fraction at 64 bits.
    EXPECT_EQ(lines[5]["type"], "float");
    const double stamp = lines[5]["value"].get<double>();
    // From 1 January 2019 to noon on 7 March 2024 is 1892.5 days, or 163512000 seconds. The bounds
    // leave several days on either side, so the minute and a half of play does not matter.
    EXPECT_GT(stamp, 163000000.0);
    EXPECT_LT(stamp, 164000000.0);
    // The cast drops the fraction, so equality would mean a whole number. A 32-bit float of this
    // size moves in steps of 16 and could not hold a fraction.
    EXPECT_NE(stamp, static_cast<double>(static_cast<long long>(stamp)));
    EXPECT_EQ(lines[6]["waving"], true) << "the waves come back after the failed fight";
    EXPECT_EQ(lines[7]["bossChallenge"]["buttonReady"], true) << "the retry is ready after its countdown";
    EXPECT_EQ(lines[7]["bossChallenge"]["inChallenge"], false) << "and waits for the player";
}

// The same offer is taken twice on a device, where the script itself plays the viewer. The first
// video is left open for 31 seconds and then closed, which pays; the second is skipped after one
// second, which must give a toast and no reward.
TEST(ServicesScript, OnADeviceWatchingTheOverlayPaysAndSkippingItShowsPlayFaild) {
    auto r = RunScript("device-ads", kOfferOpens +
                                         "tap Canvas/FortLevelUp/fortLevelUpPop/adBtn\n"
                                         "run 1\n"
                                         "print object AdOverlay\n"
                                         "run 30\n"
                                         "print object SDKManager\n"  // the player is in front of the ad: no time-out
                                         "tap AdOverlay/Close\n"
                                         "run 0.5\n"
                                         "print object Canvas/FortLevelUp/fortLevelUpPop\n"
                                         "print object Plantform3D\n"
                                         // The offer again, and this time the video is skipped.
                                         "set FortLevelUp int 20\n"
                                         "tap ShootShopBuy_Button\n"
                                         "run 0.2\n"
                                         "tap Canvas/FortLevelUp/fortLevelUpPop/adBtn\n"
                                         "run 1\n"
                                         "tap AdOverlay/Skip\n"
                                         "run 0.3\n"
                                         "print object Canvas/Tips(Clone)\n"
                                         "print object Canvas/FortLevelUp/fortLevelUpPop\n"
                                         "print object SDKManager\n",
                       "--platform device");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0]["adOverlay"]["finished"], false);
    // The request is still open after 31 seconds and has not been timed out, since the overlay is
    // on screen and waiting for the player.
    EXPECT_EQ(lines[1]["ads"]["pending"], 1);
    EXPECT_EQ(lines[1]["ads"]["timeouts"], 0);
    EXPECT_EQ(lines[2]["active"], false) << "a watched video accepts the offer";
    EXPECT_EQ(lines[3]["levels"][0], 7) << "the fort one level above the offered 6";
    EXPECT_EQ(lines[4]["active"], true) << "the failure toast";
    EXPECT_EQ(lines[5]["active"], true) << "a skipped video leaves the offer open";
    const auto& ads = lines[6]["ads"];
    // One request was watched and one was skipped, so two requests, two answers and a single
    // failure toast. A late or doubled answer would upset these counts.
    EXPECT_EQ(ads["requests"], 2);
    EXPECT_EQ(ads["answers"], 2) << "every request gets exactly one answer";
    EXPECT_EQ(ads["pending"], 0);
    EXPECT_EQ(ads["failToasts"], 1);
    EXPECT_EQ(ads["lateAnswers"], 0);
}

// Here nobody taps the overlay: the --ads option decides the outcome, and the 7 seconds of play
// give the answer time to arrive. Both outcomes must count as exactly one answer.
TEST(ServicesScript, HeadlessDeviceAnswersComeFromTheAdsOption) {
    struct Case {
        const char* ads;
        bool accepted;
    };
    for (Case c : {Case{"yes", true}, Case{"no", false}}) {
        auto r = RunScript(std::string("device-auto-") + c.ads, kOfferOpens +
                                                               "tap Canvas/FortLevelUp/fortLevelUpPop/adBtn\n"
                                                               "run 7\n"
                                                               "print object Canvas/FortLevelUp/fortLevelUpPop\n"
                                                               "print object SDKManager\n",
                     std::string("--platform device --ads ") + c.ads);
        ASSERT_EQ(r.status, 0) << r.out;
        const auto lines = JsonLines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        // An accepted offer closes its pop, so the pop is active exactly when the answer was no.
        EXPECT_EQ(lines[0]["active"], !c.accepted) << c.ads;
        EXPECT_EQ(lines[1]["ads"]["answers"], 1) << c.ads;
        EXPECT_EQ(lines[1]["ads"]["failToasts"], c.accepted ? 0 : 1) << c.ads;
    }
}

// No platform option is given, and the offer must be accepted within 0.2 seconds, with no overlay
// to close and no --ads setting. Compare the 7 seconds allowed on a device.
TEST(ServicesScript, TheEditorAnswersEveryAdAtOnce) {
    auto r = RunScript("editor-ads", kOfferOpens +
                                   "tap Canvas/FortLevelUp/fortLevelUpPop/adBtn\n"
                                   "run 0.2\n"
                                   "print object Canvas/FortLevelUp/fortLevelUpPop\n"
                                   "print object SDKManager\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["active"], false);
    EXPECT_EQ(lines[1]["ads"]["requests"], 1);
    EXPECT_EQ(lines[1]["ads"]["answers"], 1);
}
