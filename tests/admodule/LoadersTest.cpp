/*
 * Checks which units the loaders request, when they ask again and when a unit counts as ready.
 * Each test configures a few units, answers the load requests by hand through Event and moves the
 * clock with Seconds to reach polls and time-outs. The results are read from the requests the
 * platform recorded and from the loader's ready, loading and fail lists.
 */
#include "admodule/AdHelper.h"
#include "admodule/DataHelper.h"
#include "admodule/ILoader.h"
#include "admodule/LoaderManager.h"
#include "admodule/PushDataManager.h"
#include "tests/admodule/AdFixture.h"

#include <gtest/gtest.h>

using namespace adtest;
using bulwark::ads::ILoader;
using bulwark::ads::LoaderManager;

namespace {

class LoadersTest : public AdTest {
protected:
    ILoader& Loader() { return *LoaderManager::mLoader(); }
    // The channel is fixed, as every unit configured in these tests belongs to "p".
    AdDetailPtr Find(AdType pool, const std::string& unit) { return PushDataManager::findAdDetail(pool, "p", unit); }
    // Joins the units of all requests for the pool in order and keeps repeats, so counting a unit
    // in the result tells how often it was requested.
    std::vector<std::string> Requested(int pool) {
        std::vector<std::string> all;
        for (const auto& l : plat->loads)
            if (l.pool == pool) all.insert(all.end(), l.units.begin(), l.units.end());
        return all;
    }
    int Count(const std::vector<std::string>& v, const std::string& x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }
};

}  // namespace

TEST_F(LoadersTest, TheBestUnitsAreRequestedInBatchesAndAPoolHoldsThreeAtMost) {
    Start(Config({{1, {"p|a|k|one|1|9|1", "p|a|k|five|1|9|5", "p|a|k|three|1|9|3", "p|a|k|half|1|9|0.5"}}}, {}, 2));
    ASSERT_EQ(plat->loads.size(), 1u);
    EXPECT_EQ(plat->loads[0].units, (std::vector<std::string>{"five", "three"})) << "one request for the batch, best first";
    // Now one unit is ready and one loading, two in all, which is below three and brings the next
    // batch.
    Event("onLoadSuccess", AdType::Video, "p", "five");
    ASSERT_EQ(plat->loads.size(), 2u);
    EXPECT_EQ(plat->loads[1].units, (std::vector<std::string>{"one", "half"})) << "below three ready or loading: the next batch";
    // Two are ready and two still loading, four in all, so nothing more is requested.
    Event("onLoadSuccess", AdType::Video, "p", "one");
    EXPECT_EQ(plat->loads.size(), 2u) << "three or more ready or loading is enough";
    Event("onLoadSuccess", AdType::Video, "p", "three");
    EXPECT_EQ(LoaderManager::getReadyAd(AdType::Video)->mAdUnitID, "five");
    // "one" became ready before "three" yet stands last, since its ECPM is 1 against 3.
    EXPECT_EQ(Loader().Readys[1].back()->mAdUnitID, "one") << "ready units stay ordered by ECPM";
    // "five" is second in the configuration but first by ECPM, so the 0 is its place in the sorted
    // list.
    EXPECT_EQ(plat->firebase.front(), "Video_FirstHit|0") << "the first load of a pool is reported once with the unit's index";
}

TEST_F(LoadersTest, AUnitFailingItsRetryLimitIsNeverRequestedAgainAndOnePollWaitsPerPool) {
    // Config sets retryTimes to 3, which is the limit the loop below runs into.
    Start(Config({{1, {"p|a|k|bad|1|9|5"}}}, {}, 1));
    for (int failure = 1; failure <= 3; ++failure) {
        // Each round starts with exactly one more request than the last: the first came from
        // Start, the later ones from the poll.
        ASSERT_EQ(Count(Requested(1), "bad"), failure);
        Event("onLoadFail", AdType::Video, "p", "bad", 3, "no fill");
        EXPECT_EQ(Loader().getLoadFailTimes(Find(AdType::Video, "bad")), failure);
        // Failed within 30 s: not loadable, so a 60 s poll waits and asks again.
        Seconds(61);
    }
    Seconds(300);
    EXPECT_EQ(Count(Requested(1), "bad"), 3) << "out for the process after three failures";
    EXPECT_LE(State().timers.GetPendingCount(), 2u) << "the autosave and one poll for the pool, never a pile";
    bool sawQV = false;
    // The failure is logged as code and message joined by an underscore, here 3 and "no fill".
    for (const auto& q : plat->qv) sawQV |= q.message == "3_no fill";
    EXPECT_TRUE(sawQV);
}

TEST_F(LoadersTest, ALoadWithoutAnswerTimesOutAfterAMinuteAndALateSuccessStillCounts) {
    Start(Config({{1, {"p|a|k|slow|1|9|5"}}}, {}, 1));
    Seconds(59);
    EXPECT_TRUE(Loader().isInLoadings(AdType::Video, Find(AdType::Video, "slow")));
    // At 61 s the request has run out, and the time-out is booked as an ordinary failure.
    Seconds(2);
    EXPECT_EQ(Loader().getLoadFailTimes(Find(AdType::Video, "slow")), 1);
    EXPECT_TRUE(Loader().isInFailList(AdType::Video, Find(AdType::Video, "slow")));
    Event("onLoadSuccess", AdType::Video, "p", "slow");
    EXPECT_TRUE(Loader().isInReadyList(AdType::Video, Find(AdType::Video, "slow")));
    EXPECT_EQ(Loader().getLoadFailTimes(Find(AdType::Video, "slow")), 0) << "a success clears the failures";
}

TEST_F(LoadersTest, AResultStopsItsTimeOutAndAReplacedTimeOutNeverFires) {
    // The same unit id in two pools: the second request's time-out replaces the first's.
    Start(Config({{0, {"p|a|k|same|0|9|5"}}, {1, {"p|a|k|same|1|9|5"}}}, {}, 1));
    // Answers only the Video request; the one in the AD pool stays open.
    Event("onLoadSuccess", AdType::Video, "p", "same");
    Seconds(65);
    EXPECT_EQ(Loader().getLoadFailTimes(Find(AdType::Video, "same")), 0) << "its result stopped the time-out";
    EXPECT_TRUE(Loader().isInReadyList(AdType::Video, Find(AdType::Video, "same")));
    // The time-out belongs to the unit id, not to the pool. With its own replaced and the
    // replacement stopped, nothing ends the AD request, so it is still loading after 65 s.
    EXPECT_TRUE(Loader().isInLoadings(AdType::AD, Find(AdType::AD, "same"))) << "the replaced time-out was stopped";
}

TEST_F(LoadersTest, PlaysAreCountedOnlyOnSuccessAndTheUnitLeavesTheReadyList) {
    // Position 2 is set up for the AD pool's units, and banner b has a limit of 1, so a single
    // play exhausts it.
    Start(Config({{0, {"p|a|k|i|0|9|5", "p|a|k|j|0|9|4"}}, {2, {"p|a|k|b|2|1|1"}}}, {{{"site", 2}, {"rate", 100}, {"limit", 9}}}, 2));
    Event("onLoadSuccess", AdType::AD, "p", "i");
    Event("onLoadSuccess", AdType::AD, "p", "j");
    Event("onLoadSuccess", AdType::Banner, "p", "b");
    ASSERT_EQ(KAdsAPI::ShowAd(2, nullptr), AdStatus::PLAYING);
    // i has the higher ECPM, so it is the unit shown at position 2, and its result is counted
    // there.
    Event("onPlaySuccess", AdType::AD, "p", "i");
    EXPECT_EQ(AdHelper::GetAdPlayedTimesToDayAtPosition(2), 1);
    EXPECT_EQ(AdHelper::GetPushItemAlreadyPlayTimesToday(*Find(AdType::AD, "i")), 1);
    EXPECT_FALSE(Loader().isInReadyList(AdType::AD, Find(AdType::AD, "i")));
    // A failed play also takes the unit off the ready list, though it counts nothing.
    Event("onPlayFail", AdType::AD, "p", "j", 6, "skipped");
    EXPECT_EQ(AdHelper::GetAdPlayedTimesToDayAtPosition(2), 1) << "a failed play is not counted";
    EXPECT_FALSE(Loader().isInReadyList(AdType::AD, Find(AdType::AD, "j")));
    // A banner stays ready after its play; at its limit it still loads but is not ready.
    Event("onPlaySuccess", AdType::Banner, "p", "b");
    EXPECT_TRUE(Loader().isInReadyList(AdType::Banner, Find(AdType::Banner, "b")));
    const int before = Count(Requested(2), "b");
    // Removed by hand, so that the load pass has a reason to request b again.
    Loader().RemoveReady(AdType::Banner, Find(AdType::Banner, "b"));
    LoaderManager::startLoad(AdType::Banner, "test");
    EXPECT_EQ(Count(Requested(2), "b"), before + 1);
    Event("onLoadSuccess", AdType::Banner, "p", "b");
    // The load succeeded, but the one play allowed today is used up, so b is kept off the ready
    // list.
    EXPECT_FALSE(Loader().isInReadyList(AdType::Banner, Find(AdType::Banner, "b")));
}

TEST_F(LoadersTest, TheOpenScreenPoolLoadsOnceAtStart) {
    Start(Config({{6, {"p|a|k|o1|6|9|5", "p|a|k|o2|6|9|4"}}}, {}, 1));
    ASSERT_EQ(Requested(6).size(), 1u);
    Event("onLoadFail", AdType::OpenScreen, "p", "o1");
    Event("onClose", AdType::OpenScreen, "p", "o1");
    // Twice the 60 s poll interval, so a retry or a request for o2 would have shown up by now.
    Seconds(120);
    EXPECT_EQ(Requested(6).size(), 1u);
}
