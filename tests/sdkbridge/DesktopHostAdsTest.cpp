/*
 * Talks to the desktop host directly through HostBridge, without OrvSDK in between, and checks
 * when and in what form it answers ad calls. The fixture gives the host a small ad scene with
 * fixed delays and registers two receivers that write what they get as lines into got. A test
 * makes its calls, moves time forward with Frames and then looks at those lines, so the order of
 * messages matters as well as their text. Logs and shows are read from the host itself.
 */
#include "engine/platform/HostBridge.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using bulwark::sdk::DesktopHost;
using bulwark::sdk::DesktopHostSettings;

namespace {

class DesktopHostAds : public testutil::EngineTest {
protected:
    DesktopHostAds() {
        DesktopHostSettings settings;
        // nlohmann reads a list of pairs that start with a string as an object and other lists as
        // arrays, so {0.25, 0.25} stays an array. With both loadSeconds values equal, the time of
        // an answer is known: 0.25 s for fast and 0.5 s for broken.
        settings.adScene = {{"configDelaySeconds", 0.3},
                            {"config", {{"status", 1}}},
                            {"defaultConfig", "built-in"},
                            {"vip", true},
                            {"networks", {{"fast", {{"loadSeconds", {0.25, 0.25}}}}, {"broken", {{"loadSeconds", {0.5, 0.5}}, {"failLoads", true}, {"code", 9}, {"msg", "down"}}}}},
                            {"silentUnits", {"quiet"}}};
        auto owned = std::make_unique<DesktopHost>(settings);
        // Fetched before the move, because owned is empty once the bridge has taken the host over.
        host = owned.get();
        engine.Get<engine::HostBridge>().SetHost(std::move(owned));
        // The names are string literals, so the pointer captured by each lambda stays valid.
        for (const char* name : {"__dynamic_event__", "answer"})
            receivers.push_back(engine.Get<engine::HostBridge>().AddReceiver(name, [this, name](std::string_view m, const std::string& t) {
                got.push_back(std::string(name) + " " + std::string(m) + " " + t);
            }));
    }
    engine::HostValue Call(const char* method, std::vector<engine::HostArg> args = {}) {
        return engine.Get<engine::HostBridge>().CallStatic("com.orv.sdk.OrvAds", method, args);
    }
    // A default nlohmann object sorts its keys, so an echo that was parsed and dumped again would
    // start with appId instead of channel.
    static std::string Unit(const std::string& channel, const std::string& id, int pool) {
        // Members in an order the host must not change.
        return R"({"channel":")" + channel + R"(","type":1,"appId":"a","appKey":"k","unit":")" + id +
               R"(","bottom":false,"bgColor":null,"revert":{"channel":")" + channel + R"(","ecpm":2.5,"limit":5,"unitType":1,"appId":"a","appKey":"k","unit":")" +
               id + R"(","pool":)" + std::to_string(pool) + "}}";
    }
    // Cuts out the revert object as raw text. The key with its quotes and colon is 9 characters
    // long, and the tenth character taken off is the closing brace of the outer object, so revert
    // must stay the last member.
    static std::string Revert(const std::string& unitJson) { return unitJson.substr(unitJson.find("\"revert\":") + 9, unitJson.size() - unitJson.find("\"revert\":") - 10); }
    DesktopHost* host = nullptr;
    std::vector<engine::HostBridge::Receiver> receivers;
    std::vector<std::string> got;
};

}  // namespace

TEST_F(DesktopHostAds, TheConfigurationAndTheLoadsAnswerAfterTheirDelaysWithTheEchoUnchanged) {
    EXPECT_EQ(engine::HostBridge::AsBool(Call("hasAdType", {std::string("fast"), std::int32_t{1}})), true);
    EXPECT_EQ(engine::HostBridge::AsBool(Call("hasAdType", {std::string("unknown"), std::int32_t{1}})), false);
    EXPECT_EQ(engine::HostBridge::AsString(Call("getDefaultAdConfig")), "built-in");
    EXPECT_TRUE(engine::HostBridge::AsBool(Call("checkIsVIP")));
    Call("getAdConfig", {std::string("answer"), std::string("OnResult")});
    const std::string fast = Unit("fast", "f1", 1), broken = Unit("broken", "b1", 1), quiet = Unit("fast", "quiet", 1);
    Call("LoadAd", {std::int32_t{1}, "[" + fast + "," + broken + "," + quiet + "]"});
    Frames(14);  // 0.23 s
    EXPECT_TRUE(got.empty()) << "nothing before its time";
    // Frame 16 is at 0.27 s, past the load of fast but before the configuration at 0.3 s. Frame 19
    // brings the configuration, and frame 39, at 0.65 s, is past the failure of broken.
    Frames(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "__dynamic_event__ onLoadSuccess {\"revert\":" + Revert(fast) + ",\"code\":0,\"msg\":\"\"}");
    Frames(3);  // 0.32 s
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], R"(answer OnResult {"status":1})");
    Frames(20);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], "__dynamic_event__ onLoadFail {\"revert\":" + Revert(broken) + ",\"code\":9,\"msg\":\"down\"}");
    // The quiet unit sits on the fast network, whose other unit answered long ago; ten more
    // seconds bring nothing for it.
    Frames(600);
    EXPECT_EQ(got.size(), 3u) << "a silent unit never answers";
}

TEST_F(DesktopHostAds, BannersAndFloatIconsShowAtOnceAndEveryLogCallIsKept) {
    Call("setEventObjName", {std::string("__dynamic_event__")});
    Call("ShowAd", {std::int32_t{100}, Unit("fast", "ban", 2)});
    Call("ShowAd", {std::int32_t{0}, Unit("fast", "icon", 8)});
    Frames(1);
    // Two shows give four messages, the first two being a start and then a play result. No LoadAd
    // is needed beforehand.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NE(got[0].find("onStartShow"), std::string::npos);
    EXPECT_NE(got[1].find("onPlaySuccess"), std::string::npos);
    EXPECT_TRUE(host->IsBannerShown());
    EXPECT_EQ(engine::HostBridge::AsInt(Call("getBannerHeight")), 100);
    Call("hideBanner");
    EXPECT_FALSE(engine::HostBridge::AsBool(Call("isBannerShown")));
    Call("sendQVLog", {std::string("fast"), std::int32_t{1}, std::int32_t{-2}, std::string("loaded"), std::string("f1")});
    Call("sendFirebaseLog", {std::string("VideoRequest"), std::string("play")});
    Call("sendFacebookLog", {std::string("VideoRequest"), std::string("play")});
    Call("log", {std::string("a line")});
    ASSERT_EQ(host->GetAdLogs().size(), 4u);
    // Arguments are kept as typed JSON, so -2 has to stay a number and not become text.
    EXPECT_EQ(host->GetAdLogs()[0]["args"], nlohmann::json::parse(R"(["fast",1,-2,"loaded","f1"])"));
    const auto seen = host->Describe();
    EXPECT_EQ(seen["adCalls"]["ShowAd"], 2);
    // Hiding the banner does not take its show out of the record.
    EXPECT_EQ(seen["shows"].size(), 2u);
}
