/*
 * Checks that calls made through OrvSDK reach the ad module and that its answers come back in the
 * bridge's own types. Each test calls Start with a scripted AdAnswer, which installs the desktop
 * host, initialises the bridge and lets the loads finish before any ad is requested. Ad outcomes
 * arrive through callbacks recorded in a Result while the driver advances frames. Queries are
 * instead compared directly with what KAdsAPI returns for the same position and pool.
 */
#include "admodule/KAdsAPI.h"
#include "engine/platform/Application.h"
#include "sdkbridge/OrvSDK.h"
#include "sdkbridge/Push.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "sdkbridge/desktop/DesktopPlatform.h"
#include "tests/sdkbridge/BridgeFixture.h"

#include <gtest/gtest.h>

using namespace bulwark::sdk;
using bulwark::ads::AdType;
using bulwark::ads::KAdsAPI;

namespace {

struct Result {
    int calls = 0;
    bool ok = false;
    // This default, Limit and -1 are values no test expects, so a callback that never ran cannot
    // pass for a real answer.
    PushType kind = PushType::OrvWall;
    AdPlayResultCode code = AdPlayResultCode::Limit;
    int extra = -1;
    // The lambda captures this, so the Result must stay alive and in place until the answer has
    // arrived.
    AdResultCallback Callback() {
        return [this](bool o, PushType k, AdPlayResultCode c, int e) {
            ++calls;
            ok = o;
            kind = k;
            code = c;
            extra = e;
        };
    }
};

// The bridge on the desktop host with the real ad module behind its ad section, configured
// and loaded.
class PushForwarding : public testutil::EngineTest {
protected:
    void Start(AdAnswer answer) {
        engine.Get<engine::Application>().isEditor = false;
        host = &InstallDesktopHost(engine, answer);
        OrvSDK::Init(std::make_shared<testutil::RecordingCallback>());
        driver.RunSeconds(3.0);  // the configuration and the loads answer
    }
    Result Show(int position) {
        Result r;
        OrvSDK::ShowAdAndVideo(position, r.Callback());
        // Stops at the first answer or after 10 seconds; on a timeout calls stays 0 and the
        // caller's check for 1 fails.
        driver.RunUntil([&] { return r.calls > 0; }, 10.0);
        // Extra frames give a duplicate callback time to raise calls to 2.
        driver.RunFrames(3);
        return r;
    }
    DesktopHost* host = nullptr;
};

}  // namespace

TEST_F(PushForwarding, AWatchedVideoAndAnInterstitialMapToSuccess) {
    Start(AdAnswer::Watch);
    const Result video = Show(-2);
    EXPECT_EQ(video.calls, 1);
    EXPECT_TRUE(video.ok);
    EXPECT_EQ(video.kind, PushType::Video);
    EXPECT_EQ(video.code, AdPlayResultCode::Success);
    EXPECT_EQ(video.extra, 0);
    const Result interstitial = Show(1);
    EXPECT_EQ(interstitial.calls, 1);
    EXPECT_TRUE(interstitial.ok);
    EXPECT_EQ(interstitial.kind, PushType::AD);
}

// A skip still answers exactly once, with ok false and extra set to 0 rather than left at -1.
TEST_F(PushForwarding, ASkippedVideoMapsToUnknown) {
    Start(AdAnswer::Skip);
    const Result video = Show(-2);
    EXPECT_EQ(video.calls, 1);
    EXPECT_FALSE(video.ok);
    EXPECT_EQ(video.kind, PushType::Video);
    EXPECT_EQ(video.code, AdPlayResultCode::Unknown);
    EXPECT_EQ(video.extra, 0);
}

TEST_F(PushForwarding, EveryQuestionIsTheModulesAnswerForTheRightPool) {
    Start(AdAnswer::Watch);
    bool ready = false;
    // No frames run before the check, so the callback has to fire inside the call.
    OrvSDK::checkIsVideoReady([&](bool r) { ready = r; });
    EXPECT_EQ(ready, KAdsAPI::hasReadyAd(0, AdType::Video)) << "always position 0";
    EXPECT_TRUE(ready);
    OrvSDK::checkIsScreenAdReady(1, [&](bool r) { ready = r; });
    EXPECT_EQ(ready, KAdsAPI::hasReadyAd(1, AdType::AD));
    // OrvWall is matched against the Video pool, not the AD one.
    EXPECT_EQ(OrvSDK::canPlayToday(5, PushType::OrvWall), KAdsAPI::canPlayToday(5, AdType::Video));
    EXPECT_EQ(OrvSDK::canPlayToday(1, PushType::AD), KAdsAPI::canPlayToday(1, AdType::AD));
    EXPECT_EQ(OrvSDK::checkCanDisplayVideoEnter(-2), KAdsAPI::checkCanShowEnter(AdType::Video, -2));
    std::vector<int> expected;
    for (const auto& v : nlohmann::json::parse(KAdsAPI::getDisplayPosInfo(AdType::Video))) expected.push_back(v.get<int>());
    EXPECT_EQ(OrvSDK::getVideoDisplayPosInfo(), expected);

    // Banner and float icon: shown by the module, reported back through the bridge.
    int banners = 0;
    // Only a true report adds to the count; a false one adds 0.
    OrvSDK::ShowBanner(100, [&](bool shown) { banners += shown; });
    driver.RunFrames(3);
    EXPECT_GE(banners, 1);
    EXPECT_TRUE(OrvSDK::HasBannerShow());
    EXPECT_EQ(OrvSDK::GetBannerHeight(), KAdsAPI::GetBannerHeight());
    OrvSDK::HideBanner();
    EXPECT_FALSE(OrvSDK::HasBannerShow());
    Result icon;
    OrvSDK::ShowFloatIcon(4, 10, 20, icon.Callback());
    driver.RunFrames(3);
    EXPECT_EQ(icon.calls, 1);
    EXPECT_TRUE(icon.ok);
    EXPECT_EQ(icon.kind, PushType::AD);
    EXPECT_TRUE(host->Describe()["floatIconShown"].get<bool>());
    OrvSDK::closeFloatIcon();
    EXPECT_FALSE(host->Describe()["floatIconShown"].get<bool>());
    OrvSDK::SetIsVIP(true);
    EXPECT_EQ(engine.GetPrefs().GetInt("__ad_vip__"), 1);

    // No native ads, promotions or more games on this path.
    int natives = 0, promotions = 0;
    // Shown adds 10 and refused adds 1, so a total of 1 means exactly one refusal, while two
    // refusals would give 2.
    OrvSDK::ShowNative(1, 0, 0, 100, [&](bool shown) { natives += shown ? 10 : 1; }, 0);
    OrvSDK::GetGamePromotionData(false, 1, [&](const std::optional<GameShowList>& l) { promotions += l ? 10 : 1; });
    EXPECT_EQ(natives, 1);
    EXPECT_EQ(promotions, 1);
    EXPECT_FALSE(OrvSDK::canShowMoreGame());
    EXPECT_TRUE(OrvSDK::hasAdType(PushType::OrvWall));
}
