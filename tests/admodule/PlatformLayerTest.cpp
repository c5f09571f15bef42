/*
 * Checks the edge between the ad module and the host: what the log hides, and what PlatGP sends
 * over the bridge. The PlatGPTest cases call PlatGP directly and compare the recorded host calls
 * as text, so argument order, JSON member order and null against empty text all matter. Answers to
 * configuration requests come back through the bridge, addressed to a receiver named in the call.
 */
#include "admodule/ModuleLog.h"
#include "admodule/PlatGP.h"
#include "tests/admodule/AdFixture.h"
#include "tests/sdkbridge/BridgeFixture.h"

#include <gtest/gtest.h>

using namespace adtest;

TEST(ModuleLogRedact, AppKeysNeverReachTheLog) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The key is masked as a JSON member and as the third field of a unit record, also when that
    // record sits inside JSON. A line with neither passes unchanged.
    for (Case c : {Case{R"({"appKey":"s3cret","unit":"u"})", R"({"appKey":"***","unit":"u"})"},
                   Case{"解析: net|app|s3cret|unit|1|5|2.5", "解析: net|app|***|unit|1|5|2.5"},
                   Case{R"({"ad_detail":["net|app|s3cret|unit|1|5|2.5"]})", R"({"ad_detail":["net|app|***|unit|1|5|2.5"]})"},
                   Case{"[startInit]开始加载广告池: Video", "[startInit]开始加载广告池: Video"}}) {
        EXPECT_EQ(ModuleLog::Redact(c.in), c.out);
    }
}

namespace {

class PlatGPTest : public testutil::BridgeTest {
protected:
    PlatGPTest() { AsDevice(); }
};

}  // namespace

TEST_F(PlatGPTest, CallsCarryTheBridgesArgumentsAndUnitJsonInItsOrder) {
    PlatGP plat("com.orv.sdk.OrvAds");
    // The fields are channel, ECPM, limit, type, app id, app key and unit. 2.5 is exact as a
    // float, so it is printed without a tail of digits.
    auto unit = std::make_shared<AdDetail>(AdDetail{"net", 2.5f, 5, AdType::Video, "app", "key", "u"});
    plat.LoadAd(AdType::Video, {unit});
    // Empty text is not the same as unset: the load above sent null, and this show must send "".
    unit->bgColor = "";
    plat.ShowAd(-2, AdType::Video, *unit);
    unit->offsetX = "10";
    unit->offsetY = "20";
    // A Video unit is shown for the FloatIcon pool, so the echo must carry pool 8 rather than the
    // unit's own type.
    plat.ShowAd(3, AdType::FloatIcon, *unit);
    plat.SendQVLog("net", AdType::AD, 2, "loaded", "u");
    const auto calls = host->CallsTo("OrvAds");
    ASSERT_EQ(calls.size(), 4u);
    const std::string revert = R"({"channel":"net","ecpm":2.5,"limit":5,"unitType":1,"appId":"app","appKey":"key","unit":"u","pool":1})";
    // The unit list travels as quoted text, so the echo inside it needs its quotes escaped.
    // Dumping it as a JSON string does that, and substr drops the outer quotes the dump adds.
    EXPECT_EQ(calls[0], R"(LoadAd(1, "[{\"channel\":\"net\",\"type\":1,\"appId\":\"app\",\"appKey\":\"key\",\"unit\":\"u\",\"bottom\":false,\"bgColor\":null,\"revert\":)" +
                            nlohmann::json(revert).dump().substr(1, nlohmann::json(revert).dump().size() - 2) + R"(}]"))")
        << "never shown: bottom false, bgColor null, no offsets";
    EXPECT_NE(calls[1].find(R"(\"bgColor\":\"\")"), std::string::npos);
    EXPECT_NE(calls[2].find(R"(\"offsetX\":\"10\",\"offsetY\":\"20\",\"revert\")"), std::string::npos);
    EXPECT_NE(calls[2].find(R"(\"pool\":8)"), std::string::npos) << "the echo names the pool served";
    EXPECT_EQ(calls[3], R"(sendQVLog("net", 0, 2, "loaded", "u"))");
}

TEST_F(PlatGPTest, WithoutTheClassEveryCallAnswersNothingAndSendsNothing) {
    PlatGP plat("com.elsewhere.Missing");
    EXPECT_FALSE(plat.HasAdType("net", AdType::Video));
    EXPECT_EQ(plat.GetBannerHeight(), 0);
    EXPECT_EQ(plat.GetDefaultAdConfig(), "");
    EXPECT_FALSE(plat.CheckIsVIP());
    bool answered = false;
    // The callback is dropped and not called with empty text, so a caller can't count on an
    // answer.
    plat.GetAdConfig([&](const std::string&) { answered = true; });
    EXPECT_TRUE(host->calls.empty());
    EXPECT_FALSE(answered);
}

TEST_F(PlatGPTest, EachConfigurationRequestHasItsOwnReceiverThatAnswersOnce) {
    PlatGP plat("com.orv.sdk.OrvAds");
    std::vector<std::string> answers;
    plat.GetAdConfig([&](const std::string& t) { answers.push_back("a:" + t); });
    plat.GetAdConfig([&](const std::string& t) { answers.push_back("b:" + t); });
    const auto calls = host->CallsTo("OrvAds");
    ASSERT_EQ(calls.size(), 2u);
    // Skips the 12 characters ahead of the first argument, takes the text up to the comma and
    // parses it as JSON to remove the quotes.
    auto name = [](const std::string& call) { return nlohmann::json::parse(call.substr(12, call.find(',') - 12)).get<std::string>(); };
    const std::string first = name(calls[0]), second = name(calls[1]);
    EXPECT_NE(first, second) << "the ticks differ";
    EXPECT_EQ(first.rfind("getADConfig_Result_Callback_", 0), 0u);
    auto& bridge = engine.Get<engine::HostBridge>();
    // Answered in reverse order, which shows that an answer finds its request by the receiver's
    // name and not by its turn.
    bridge.Post(second, "OnResult", "two");
    bridge.Post(first, "OnResult", "one");
    bridge.Post(first, "OnResult", "again");  // the receiver is gone
    Frames(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"b:two", "a:one"}));
    // The receiver object is removed after its answer, so repeated requests don't pile up objects.
    EXPECT_EQ(engine.Find(first), nullptr);
}
