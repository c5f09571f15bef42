/*
 * Feeds ad configurations to the ad module through a recording platform and checks what comes out
 * of the parse: pools, cover parameters, stored settings and log messages. Further cases cover
 * where the configuration text comes from, how often it is requested, and how daily play counts
 * limit units and positions. Most tests start the module with a finished configuration; those that
 * must act between initialisation and the answer call InitSDK and Answer themselves.
 */
#include "admodule/AdHelper.h"
#include "admodule/DataHelper.h"
#include "admodule/PushDataManager.h"
#include "tests/admodule/AdFixture.h"

#include <gtest/gtest.h>

using namespace adtest;

namespace {

class ConfigTest : public AdTest {
protected:
    // Keeps the pool's own order, which the tests on sorting rely on.
    std::vector<std::string> Units(AdType pool) {
        std::vector<std::string> out;
        for (const auto& d : PushDataManager::GetPool(pool)) out.push_back(d->mAdUnitID);
        return out;
    }
    // Counts messages that begin with `message`: rfind from position 0 can only match at the
    // start, so "e2:" also counts longer texts that open with it.
    int QVCount(const std::string& message) {
        int n = 0;
        for (const auto& q : plat->qv) n += q.message.rfind(message, 0) == 0;
        return n;
    }
};

}  // namespace

TEST_F(ConfigTest, UnitRecordsAreReadOrRefusedOneByOne) {
    struct Case {
        const char* record;
        bool kept;
        int limit;
        float ecpm;
    };
    // Fields are separated by bars: platform, a second key, app key, unit id, unit type, daily
    // limit, eCPM. A bad eCPM costs only its value, while a bad limit or type, a blank platform or
    // too few fields cost the whole record.
    const std::vector<Case> cases = {
        {"p|a|k|ok|1|5|2.5", true, 5, 2.5f},
        {" p | a | k | spaced | 1 | 5 | 2.5 ", true, 5, 2.5f},
        {"p|a|k|extra|1|5|2.5|more|fields", true, 5, 2.5f},
        {"p|a|k|badecpm|1|5|x", true, 5, 0.0f},
        {"p|a|k|nan|1|5|nan", true, 5, 0.0f},
        {"p|a|k|inf|1|5|inf", true, 5, 0.0f},
        {"p|a|k|emptyecpm|1|5|", true, 5, 0.0f},
        {"p|a|k|badlimit|1|x|2", false, 0, 0},  // limit 0: never any plays left
        {"p|a|k|six|1|5", false, 0, 0},
        {" |a|k|noplat|1|5|2", false, 0, 0},
        {"p|a|k|typeminus|-1|5|2", false, 0, 0},
        {"nobar", false, 0, 0},
        {"", false, 0, 0},
        {"other|a|k|unsupported|1|5|2", false, 0, 0},
    };
    // Only "p" is supported, which is why the otherwise well-formed "other" record is refused.
    plat->supported = {"p"};
    std::vector<std::string> records;
    for (const Case& c : cases) records.push_back(c.record);
    Start(Config({{1, records}}));
    const auto& pool = PushDataManager::GetPool(AdType::Video);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        AdDetailPtr found;
        // Finds the record's unit by its id between bars; the second form allows for the blanks
        // around it in the spaced record.
        for (const auto& d : pool)
            if (std::string(c.record).find("|" + d->mAdUnitID + "|") != std::string::npos ||
                std::string(c.record).find("| " + d->mAdUnitID + " |") != std::string::npos)
                found = d;
        EXPECT_EQ(found != nullptr, c.kept);
        if (found && c.kept) {
            EXPECT_EQ(found->mAdPlat, "p");
            EXPECT_EQ(found->mAdAppKey, "k");
            EXPECT_EQ(found->mAdUnitType, AdType::Video);
            EXPECT_EQ(found->mAdUnitLimit, c.limit);
            EXPECT_FLOAT_EQ(found->mAdUnitECPM, c.ecpm);
        }
    }
    // NaN and infinities counted as 0, so the order holds: highest first, then the zeros.
    EXPECT_EQ(Units(AdType::Video).front(), "ok");
    // Seven records are kept, three at 2.5 and four at 0. As "spaced" and "extra" tie with "ok",
    // the check above also expects the first of equal units to stay in front.
    for (std::size_t i = 1; i < pool.size(); ++i) EXPECT_GE(pool[i - 1]->mAdUnitECPM, pool[i]->mAdUnitECPM);
    EXPECT_FALSE(plat->loads.empty()) << "the loaders start after a successful parse";
}

TEST_F(ConfigTest, ANonIntegerUnitTypeEndsTheParseButKeepsWhatCameBefore) {
    // Pool 0 is complete before pool 1 fails on the type "x". The good record "v" shares the
    // failing entry and is lost with it, unlike the type -1 in the test above, which costs only
    // its own record.
    Start(Config({{0, {"p|a|k|first|0|5|1"}}, {1, {"p|a|k|v|1|5|1", "p|a|k|bad|x|5|1"}}},
                 {{{"site", 1}, {"rate", 100}, {"limit", 3}}}));
    EXPECT_EQ(Units(AdType::AD), std::vector<std::string>{"first"});
    EXPECT_TRUE(Units(AdType::Video).empty()) << "the failing entry's pool is not added";
    EXPECT_TRUE(PushDataManager::findConvertParam(1).has_value());
    EXPECT_TRUE(plat->loads.empty()) << "no sort and no loading after a failure";
    EXPECT_EQ(QVCount("e2:"), 1);
    EXPECT_FALSE(warnings.empty()) << "the parse failure is always written";
}

TEST_F(ConfigTest, WrongKindsTakeTheirDefaults) {
    // Numbers written as text are accepted ("4" becomes 4), and so is 3.0 as a limit of 3. A rate
    // of "x" falls to 0, and a retryTimes of true falls to its default of 3.
    nlohmann::json c = {
        {"status", "1"},
        {"coverParam", {{{"site", "4"}, {"rate", "x"}, {"limit", 3.0}}, {{"site", 3.5}, {"rate", 1}}, "not an object", {{"rate", 9}}}},
        {"data",
         {{{"pool_type", "1"}, {"batchSize", "2"}, {"retryTimes", true}, {"pos_control", 12}, {"ad_detail", {"p|a|k|v|1|5|1"}}},
          {{"pool_type", 0}, {"ad_detail", "not an array"}},
          {{"ad_detail", {"p|a|k|nopool|1|5|1"}}}}}};
    Start(c);
    auto four = PushDataManager::findConvertParam(4);
    ASSERT_TRUE(four.has_value());
    EXPECT_EQ(four->mPushRate, 0);
    EXPECT_EQ(four->maxPlayTimeOneDay, 3);
    EXPECT_EQ(State().convertParams.size(), 1u) << "a site that is not an integer skips its parameter";
    EXPECT_EQ(Units(AdType::Video), std::vector<std::string>{"v"});
    EXPECT_EQ(DataHelper::GetInt("batchSize_1", 0), 2);
    EXPECT_EQ(DataHelper::GetInt("retryTimes_1", 0), 3);
    EXPECT_EQ(PushDataManager::getPosStr(AdType::Video), "12");
    // Neither the entry whose ad_detail is text nor the one without a pool_type puts a unit into
    // this pool.
    EXPECT_TRUE(Units(AdType::AD).empty());
}

TEST_F(ConfigTest, TheSamePoolTwiceMergesAndTheSecondEntrysSettingsWin) {
    // The lower eCPM comes first, so the expected order "high", "low" shows that the merged pool
    // is sorted as a whole and not just appended.
    nlohmann::json c = Config({{1, {"p|a|k|low|1|5|1"}}, {1, {"p|a|k|high|1|5|9"}}});
    c["data"][0]["batchSize"] = 1;
    c["data"][0]["pos_control"] = "1";
    c["data"][1]["batchSize"] = 4;
    c["data"][1]["pos_control"] = "none";
    Start(c);
    EXPECT_EQ(Units(AdType::Video), (std::vector<std::string>{"high", "low"}));
    EXPECT_EQ(DataHelper::GetInt("batchSize_1", 0), 4);
    EXPECT_EQ(PushDataManager::getPosStr(AdType::Video), "none");
}

TEST_F(ConfigTest, AUnitThatPlayedItsLimitTodayStaysOutOfItsPool) {
    KAdsAPI::InitSDK();
    // The count must be stored before the answer arrives, because units are left out while the
    // pool is built. Two plays meet the limit of 2, so "done" is dropped despite its higher eCPM,
    // while "left" has three plays open.
    DataHelper::SetInt(AdHelper::GetDayKey() + "_pushitem_Video_a_done", 2);
    Answer(Config({{1, {"p|a|k|done|1|2|5", "p|a|k|left|1|3|1"}}}).dump());
    EXPECT_EQ(Units(AdType::Video), std::vector<std::string>{"left"});
}

TEST_F(ConfigTest, TheAnswerTheCacheTheBuiltInTextAndThreeRequestsAtMost) {
    struct Case {
        const char* name;
        std::string cache, builtIn, answer;
        bool parsed;
        const char* cachedAfter;
    };
    const std::string good = Config({{1, {"p|a|k|v|1|5|1"}}}).dump();
    // Carries the same pool data as `good`, so status 0 alone has to keep it from being used.
    const std::string off = nlohmann::json{{"status", 0}, {"data", Config({{1, {"p|a|k|v|1|5|1"}}})["data"]}}.dump();
    const std::vector<Case> cases = {
        {"answer", "", "", good, true, "answer"},
        {"empty answer, cached text", good, "", "", true, "cache"},
        {"empty answer, built-in text", "", good, "", true, ""},
        {"status 0 replaces the cache", good, "", off, false, "answer"},
        {"not JSON", "", "", "{not json", false, "answer"},
    };
    // Each row gets its own engine, platform and directory, so text cached by one row can't answer
    // for the next. `c` must stay a reference, because the directory number is its offset within
    // `cases`.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;
        engine::GameDriver d(fresh);
        fresh.Get<engine::Application>().isEditor = false;
        auto owned = std::make_unique<RecordingPlat>();
        RecordingPlat* p = owned.get();
        p->defaultConfig = c.builtIn;
        fresh.Get<AdModuleState>().currentPlat = std::move(owned);
        const auto caseDir = dir / std::to_string(&c - cases.data());
        std::filesystem::create_directories(caseDir);
        fresh.Get<engine::Application>().dataPath = caseDir;
        if (!c.cache.empty())  // what an earlier process cached
            DataHelper::WriteStoreFile((caseDir / DataHelper::kFileName).string(), {{AdHelper::kCacheKey, c.cache}});
        // Comes after the platform, data path and cache file are in place, since the module is to
        // find them when it starts.
        KAdsAPI::InitSDK();
        ASSERT_TRUE(p->pendingConfig);
        p->pendingConfig(c.answer);
        EXPECT_EQ(PushDataManager::HasData(), c.parsed);
        const std::string cached = DataHelper::GetString(AdHelper::kCacheKey, "");
        // "answer" expects the raw text in the cache even where the parse was refused, as with
        // status 0 or broken JSON.
        if (std::string(c.cachedAfter) == "answer") EXPECT_EQ(cached, c.answer);
        else if (std::string(c.cachedAfter) == "cache") EXPECT_EQ(cached, c.cache);
        else EXPECT_EQ(cached, "") << "the built-in text is not cached";
    }
}

TEST_F(ConfigTest, NothingAnywhereRetriesEveryThirtySecondsTwiceThenGivesUp) {
    KAdsAPI::InitSDK();
    // Each round waits 30.5 s in all, just past the retry delay. The third round waits as long, so
    // the check after the loop would see a fourth request.
    for (int request = 1; request <= 3; ++request) {
        ASSERT_EQ(plat->configRequests, request);
        Answer("");
        Seconds(29.5);
        EXPECT_EQ(plat->configRequests, request) << "the retry waits 30 s";
        Seconds(1.0);
    }
    EXPECT_EQ(plat->configRequests, 3) << "three requests at most";
    // Three empty answers leave a single message, so it isn't written per request.
    EXPECT_EQ(QVCount("empty"), 1);
    Calls c;
    EXPECT_EQ(KAdsAPI::ShowAd(-1, c.Callback()), AdStatus::NO_CONFIG);
}

TEST_F(ConfigTest, WhetherAPositionMayStillPlayToday) {
    // Position 1 allows two plays a day and the only video unit allows one, so few recorded plays
    // are enough to reach each limit.
    Start(Config({{0, {"p|a|k|i|0|5|1"}}, {1, {"p|a|k|v|1|1|1"}}}, {{{"site", 1}, {"rate", 100}, {"limit", 2}}}));
    EXPECT_TRUE(KAdsAPI::canPlayToday(1, AdType::AD));
    EXPECT_FALSE(KAdsAPI::canPlayToday(5, AdType::AD)) << "an interstitial position needs its parameter";
    AdHelper::AddAdPlayedTimesToDayAtPosition(1);
    AdHelper::AddAdPlayedTimesToDayAtPosition(1);
    EXPECT_FALSE(KAdsAPI::canPlayToday(1, AdType::AD)) << "at the limit already no";
    EXPECT_TRUE(KAdsAPI::canPlayToday(-7, AdType::Video)) << "videos ignore cover parameters";
    // This single play uses up the unit's limit of 1, and with it the whole video pool.
    AdHelper::AddPushItemAlreadyPlayTimesToday(*PushDataManager::GetPool(AdType::Video).front());
    EXPECT_FALSE(KAdsAPI::canPlayToday(-7, AdType::Video)) << "no unit has plays left";
    EXPECT_FALSE(KAdsAPI::canPlayToday(1, AdType::Banner)) << "a pool without units";
}
