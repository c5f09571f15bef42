/*
 * Checks what a show request answers and logs in the served and refused cases. The fixture starts
 * the module with a small configuration and loads its units through events; the tests then call
 * KAdsAPI and read a recording platform that keeps loads, shows and log calls. The table-driven
 * part prepares a state, notes the recorder's sizes, makes one request and compares status,
 * callback and logs. Play result events have to follow the show they answer, since the callback
 * waits for them.
 */
#include "admodule/AdHelper.h"
#include "admodule/DataHelper.h"
#include "admodule/InternalHelper.h"
#include "admodule/LoaderManager.h"
#include "tests/admodule/AdFixture.h"

#include <gtest/gtest.h>

using namespace adtest;
using bulwark::ads::LoaderManager;

namespace {

// Two video units on one network, two interstitials, cover parameters for 1 to 3 and -3.
nlohmann::json SmallConfig() {
    // Position 3 has a limit of 2000, so a thousand draws at rate 30 cannot run into it, while the
    // limit of 3 at -3 is reached with a few recorded plays. Positions -1 and 7 have no entry: a
    // video still plays there, an interstitial is refused.
    return AdTest::Config({{1, {"net|app|key|v1|1|10|5.0", "net|app|key|v2|1|10|3.0"}},
                           {0, {"net|app|key|i1|0|100|2.0"}}},
                          {{{"site", 1}, {"rate", 100}, {"limit", 3}},
                           {{"site", 2}, {"rate", 0}, {"limit", 10}},
                           {{"site", 3}, {"rate", 30}, {"limit", 2000}},
                           {{"site", -3}, {"rate", 0}, {"limit", 3}}},
                          2);
}

class DecisionTest : public AdTest {
protected:
    // Videos load through LoadAll; the interstitials get one success event for each unit the
    // platform was asked to load in pool 0. A test that needs an empty pool calls Start alone.
    void Ready() {
        Start(SmallConfig());
        LoadAll(AdType::Video, "net");
        for (const auto& load : plat->loads)
            if (load.pool == 0)
                for (const auto& u : load.units) Event("onLoadSuccess", AdType::AD, "net", u);
    }
    std::vector<RecordingPlat::QV> QVOf(const std::string& message) const {
        std::vector<RecordingPlat::QV> out;
        for (const auto& q : plat->qv)
            if (q.message == message) out.push_back(q);
        return out;
    }
};

}  // namespace

namespace {

// Two rounds match the two video units of SmallConfig. A third video unit there would need a third
// round, or NothingReady would still find one.
void RemoveAllReady(DecisionTest&) {
    for (int i = 0; i < 2; ++i) LoaderManager::removeReady(AdType::Video, LoaderManager::getReadyAd(AdType::Video));
}

struct OutcomeCase {
    const char* name;
    // Runs after Ready and before the recorder's sizes are noted, so shows and logs it causes are
    // not counted; null means no preparation.
    void (*before)(DecisionTest&);
    int position;
    AdStatus status;
    std::vector<bool> callback;  // what the callback got by the time ShowAd returned
    const char* tag;
    bool qv;
};

// Position -3 has rate 0 and still plays, so the rate holds back interstitials and not videos; VIP
// splits them the same way. With limit 3, three recorded plays still serve and four are refused. A
// request within the 3 s guard also returns PLAYING, but its callback gets false and nothing new
// is shown.
const OutcomeCase kOutcomes[] = {
    {"VideoServed", nullptr, -1, AdStatus::PLAYING, {}, "play", true},
    {"ThePoolShowedLessThan3sAgo", [](DecisionTest&) { (void)KAdsAPI::ShowAd(-1, nullptr); }, -1, AdStatus::PLAYING, {false}, "playing", true},
    {"PlaysEqualToTheLimitPass", [](DecisionTest&) { for (int i = 0; i < 3; ++i) AdHelper::AddAdPlayedTimesToDayAtPosition(-3); }, -3, AdStatus::PLAYING, {}, "play", true},
    {"PlaysAboveTheLimit", [](DecisionTest&) { for (int i = 0; i < 4; ++i) AdHelper::AddAdPlayedTimesToDayAtPosition(-3); }, -3, AdStatus::PALY_TIMES_LIMIT, {false}, "limit", true},
    {"InterstitialOfAVip", [](DecisionTest&) { KAdsAPI::SetVIP(true); }, 1, AdStatus::VIP, {false}, "vip", true},
    {"VideoOfAVip", [](DecisionTest&) { KAdsAPI::SetVIP(true); }, -1, AdStatus::PLAYING, {}, "play", true},
    {"InterstitialWithoutACoverParameter", nullptr, 7, AdStatus::NO_ADVANCE, {false}, "no_advance", false},
    {"InterstitialAtRate0", nullptr, 2, AdStatus::RATE_SKIP, {false}, "no_rate", true},
    {"InterstitialAtRate100", nullptr, 1, AdStatus::PLAYING, {}, "play", true},
    {"NothingReady", &RemoveAllReady, -1, AdStatus::NO_READY, {false}, "no_ready", true},
};

class Outcome : public DecisionTest, public ::testing::WithParamInterface<OutcomeCase> {};

}  // namespace

TEST_P(Outcome, HasItsStatusTagCallbackAndRequestLog) {
    const OutcomeCase& c = GetParam();
    Ready();
    if (c.before) c.before(*this);
    const std::size_t shows = plat->shows.size(), qvs = plat->qv.size(), fb = plat->facebook.size();
    Calls calls;
    const AdStatus status = KAdsAPI::ShowAd(c.position, calls.Callback());
    EXPECT_STREQ(AdStatusName(status), AdStatusName(c.status));
    EXPECT_EQ(calls.got, c.callback) << "refusals call back false at once; a show waits";
    const std::string name = std::string(c.position < 0 ? "Video" : "ScreenAd") + "Request";
    ASSERT_EQ(plat->facebook.size(), fb + 1);
    EXPECT_EQ(plat->facebook.back(), name + "|" + c.tag);
    EXPECT_EQ(plat->firebase.back(), name + "|" + c.tag);
    const bool sent = plat->qv.size() > qvs && plat->qv.back().plat.size() >= 0 && plat->qv.back().message == name;
    EXPECT_EQ(sent, c.qv);
    if (sent) {
        EXPECT_EQ(plat->qv.back().unit, c.tag);
        EXPECT_EQ(plat->qv.back().position, c.position);
        // The network is named in the log of a served request; a refusal leaves it empty.
        EXPECT_EQ(plat->qv.back().plat, std::string(c.tag) == "play" ? "net" : "");
    }
    // PLAYING alone does not prove a show, since the guard returns it too, so the tag decides
    // whether the platform must have been called.
    EXPECT_EQ(plat->shows.size() > shows, std::string(c.tag) == "play");
}

INSTANTIATE_TEST_SUITE_P(Decision, Outcome, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(DecisionTest, BeforeTheConfigurationEveryShowIsNoConfigWithoutAQVLog) {
    KAdsAPI::InitSDK();
    Calls calls;
    EXPECT_EQ(KAdsAPI::ShowAd(-1, calls.Callback()), AdStatus::NO_CONFIG);
    EXPECT_EQ(KAdsAPI::ShowBanner(100, "", true, calls.Callback()), AdStatus::NO_CONFIG);
    EXPECT_EQ(calls.got, (std::vector<bool>{false, false}));
    EXPECT_TRUE(plat->qv.empty());
    EXPECT_EQ(plat->facebook, (std::vector<std::string>{"VideoRequest|no_data", "BannerRequest|no_data"}));
    EXPECT_FALSE(KAdsAPI::hasReadyAd(-1, AdType::Video));
    EXPECT_FALSE(KAdsAPI::canPlayToday(-1, AdType::Video));
}

// Both requests pick v1, and the second callback replaces the first as the one waiting for that
// unit. The first success event uses that callback up; the duplicate has none to call but still
// raises the counts of the position and the unit, so both end at 2.
TEST_F(DecisionTest, APlayResultCallsTheWaitingCallbackOnceAndThenCountsThePlay) {
    Ready();
    Calls first, second;
    ASSERT_EQ(KAdsAPI::ShowAd(-3, first.Callback()), AdStatus::PLAYING);
    EXPECT_EQ(plat->shows.back().unit, "v1") << "the best unit by ECPM";
    Seconds(3.1);
    ASSERT_EQ(KAdsAPI::ShowAd(-3, second.Callback()), AdStatus::PLAYING) << "the 3 s guard is over";
    EXPECT_EQ(plat->shows.back().unit, "v1") << "shown again before its result";
    Event("onStartShow", AdType::Video, "net", "v1");
    EXPECT_TRUE(KAdsAPI::IsAdOnScreen());
    Event("onPlaySuccess", AdType::Video, "net", "v1");
    Event("onPlaySuccess", AdType::Video, "net", "v1");  // a duplicate finds no callback
    Event("onClose", AdType::Video, "net", "v1");
    EXPECT_FALSE(KAdsAPI::IsAdOnScreen());
    EXPECT_TRUE(first.got.empty()) << "a unit shown twice answers only its second request";
    EXPECT_EQ(second.got, std::vector<bool>{true});
    EXPECT_EQ(AdHelper::GetAdPlayedTimesToDayAtPosition(-3), 2) << "each success event counts (the duplicate too)";
    const std::string day = AdHelper::GetDayKey();
    EXPECT_EQ(DataHelper::GetInt(day + "_pushitem_Video_app_v1", 0), 2);
    EXPECT_EQ(bulwark::ads::InternalHelper::getPos("net", "v1"), -3);
    EXPECT_EQ(bulwark::ads::InternalHelper::getPos("net", "v2"), 0);
}

TEST_F(DecisionTest, AThirtyPercentRateServesAboutThreeInTenOverAThousandSeededDraws) {
    engine.GetRandom().Seed(42);
    Ready();
    int served = 0, skipped = 0;
    for (int i = 0; i < 1000; ++i) {
        // Without this the 3 s guard would return PLAYING right after a served draw, and that
        // request would count as served without a draw.
        State().playStatusMap.clear();
        const AdStatus s = KAdsAPI::ShowAd(3, nullptr);
        served += s == AdStatus::PLAYING;
        skipped += s == AdStatus::RATE_SKIP;
    }
    EXPECT_EQ(served + skipped, 1000);
    // 1000 draws at 0.3 have a standard deviation of about 14.5, so 45 allows roughly three of
    // them.
    EXPECT_NEAR(served, 300, 45);
}

TEST_F(DecisionTest, QVLogsOfRepeatedRefusalsWithinASecondAreHeldBack) {
    Start(SmallConfig());  // nothing loaded
    (void)KAdsAPI::ShowAd(-1, nullptr);
    (void)KAdsAPI::ShowAd(-1, nullptr);
    EXPECT_EQ(QVOf("VideoRequest").size(), 1u) << "the second no_ready in the same second is not sent";
    Seconds(2.1);
    (void)KAdsAPI::ShowAd(-1, nullptr);
    EXPECT_EQ(QVOf("VideoRequest").size(), 2u);
}

// The editor reports a video as watched straight away, with READY and true, while a banner is
// refused. The closed module differs from the other refusals: ShowAd returns ERROR and leaves the
// callback uncalled, so a caller must not wait for it.
TEST_F(DecisionTest, TheEditorAndTheClosedModuleAnswerWithoutTheDecision) {
    engine.Get<engine::Application>().isEditor = true;
    KAdsAPI::InitSDK();
    Calls video, banner;
    EXPECT_EQ(KAdsAPI::ShowAd(-3, video.Callback()), AdStatus::READY);
    EXPECT_EQ(video.got, std::vector<bool>{true});
    EXPECT_EQ(KAdsAPI::ShowBanner(100, "", false, banner.Callback()), AdStatus::NO_CONFIG);
    EXPECT_EQ(banner.got, std::vector<bool>{false});
    EXPECT_EQ(plat->configRequests, 0) << "the editor never asks for a configuration";
    KAdsAPI::SetCloseAds(true);
    Calls closed;
    EXPECT_EQ(KAdsAPI::ShowAd(-3, closed.Callback()), AdStatus::ERROR);
    EXPECT_TRUE(closed.got.empty());
    EXPECT_FALSE(KAdsAPI::hasReadyAd(-3, AdType::Video));
    EXPECT_EQ(KAdsAPI::getDisplayPosInfo(AdType::Video), "");
}

TEST_F(DecisionTest, ListedPositionsAndEntryButtons) {
    struct Case {
        const char* control;
        const char* listed;
        int pos;
        bool entry;
    };
    // The listing turns numbers negative, while the entry check compares the sign as written: 1,2
    // lists -1 and -2 but refuses position -1, and 1,2,x admits 2. Blanks around a number are
    // dropped, and text that is not a number is listed as 0. The control none lists the same [0]
    // as all, yet refuses the entry.
    for (Case c : {Case{"", "[0]", -1, true}, Case{"all", "[0]", 5, true}, Case{"none", "[0]", -1, false},
                   Case{"1,2", "[-1,-2]", -1, false}, Case{"1,2,x", "[-1,-2,0]", 2, true}, Case{" -4, 3 ", "[-4,-3]", -4, true}}) {
        SCOPED_TRACE(c.control);
        State().posControl[1] = c.control;
        State().adMap[1] = {std::make_shared<AdDetail>(AdDetail{"net", 1.0f, 5, AdType::Video, "app", "key", "v"})};
        EXPECT_EQ(KAdsAPI::getDisplayPosInfo(AdType::Video), c.listed);
        EXPECT_EQ(KAdsAPI::checkCanShowEnter(AdType::Video, c.pos), c.entry);
    }
}

// The answer is stored twice, as a pref and in the data store, and both must read 1. A second
// subscriber to PlayResultEvent would handle a play result twice.
TEST_F(DecisionTest, TheVipFlagIsAskedOnceAndASecondStartDoesNothing) {
    plat->vipAnswer = true;
    KAdsAPI::InitSDK();
    KAdsAPI::InitSDK();
    EXPECT_EQ(plat->vipQueries, 1);
    EXPECT_EQ(plat->configRequests, 1) << "a second start would answer twice";
    EXPECT_EQ(engine.GetPrefs().GetInt("__ad_vip__", -1), 1);
    EXPECT_EQ(DataHelper::GetInt("__vip__fix__", 0), 1);
    EXPECT_EQ(State().PlayResultEvent.GetSubscriberCount(), 1u);
    const double midnight = KAdsAPI::GetFirstInitTime();
    EXPECT_LE(engine.GetClock().GetWallClock() - midnight, 86400.0);
    EXPECT_GE(engine.GetClock().GetWallClock() - midnight, 0.0);
}
