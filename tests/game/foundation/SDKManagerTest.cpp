#include "game/foundation/SDKManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/resources/Embedded.h"
#include "engine/resources/Templates.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/foundation/FoundationAssembly.h"
#include "game/foundation/TipPop.h"
#include "sdkbridge/OrvSDK.h"
#include "sdkbridge/SDKCallback.h"
#include "sdkbridge/desktop/AdOverlay.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;
using sdk::AdAnswer;

namespace {

class SDKManagerTest : public testutil::EngineTest {
protected:
    SDKManagerTest() {
        engine.GetResources().Mount(engine::GameEmbeddedFiles());
        RegisterToastTemplates(engine);
    }
    // The desktop as a device: the bridge's ads go to the stand-in's overlay.
    void AsDevice(AdAnswer answer = AdAnswer::Player) {
        engine.Get<engine::Application>().isEditor = false;
        sdk::DesktopHostSettings settings;
        settings.adAnswer = answer;
        auto owned = std::make_unique<sdk::DesktopHost>(settings);
        host = owned.get();
        engine.Get<engine::HostBridge>().SetHost(std::move(owned));
    }
    void Build() {
        scene().CreateGameObject("Canvas");
        audio = scene().CreateGameObject("AudioManager")->AddComponent<AudioManager>();
        manager = scene().CreateGameObject("SDKManager")->AddComponent<SDKManager>();
        // On a device the host answers the ad configuration and loads the first units.
        if (host) driver.RunSeconds(2.0);
    }
    // Records every answer of one request.
    struct Answers {
        std::vector<bool> got;
        SDKManager::AdCallback Callback() {
            return [this](bool ok) { got.push_back(ok); };
        }
    };
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (engine::Transform* t : engine.Find("Canvas")->GetTransform()->GetChildren())
            if (auto* tips = t->GetGameObject()->GetComponent<Tips>())
                if (auto* text = tips->StringText.Get()) out.push_back(text->GetText());
        return out;
    }
    sdk::DesktopHost* host = nullptr;
    AudioManager* audio = nullptr;
    SDKManager* manager = nullptr;
};

}  // namespace

TEST_F(SDKManagerTest, TheEditorAnswersAtOnceAndTheSoundComesBack) {
    Build();
    Answers video, interstitial;
    manager->ShowADS(-3, video.Callback());
    manager->ShowADS(2);  // no callback
    EXPECT_EQ(video.got, std::vector<bool>{true});
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_EQ(manager->GetAdStats().requests, 2);
    EXPECT_EQ(manager->GetAdStats().answers, 2);
    EXPECT_EQ(manager->GetPendingCount(), 0u);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(SDKManagerTest, VipSkipsInterstitialsOnlyAndLeavesTheMusicAlone) {
    AsDevice();
    Build();
    engine.GetPrefs().SetInt(RecorderKey::IsVIP, 1);
    Answers inter;
    manager->ShowADS(1, inter.Callback());
    manager->ShowADS(3);
    EXPECT_EQ(inter.got, std::vector<bool>{true});
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_FALSE(host->IsShowingAd());
    EXPECT_EQ(manager->GetAdStats().vipSkips, 2);
    // A rewarded video is still shown to a VIP player, unless the caller asks for the VIP rule.
    Answers video;
    manager->ShowADS(-4, video.Callback());
    EXPECT_TRUE(host->IsShowingAd());
    EXPECT_TRUE(audio->IsPaused());
    Answers checked;
    manager->ShowADS(-4, true, checked.Callback());
    EXPECT_EQ(checked.got, std::vector<bool>{true});
}

TEST_F(SDKManagerTest, WatchingTheOverlayAnswersTrueAndSkippingShowsTheFailToast) {
    AsDevice();
    Build();
    Answers watched;
    manager->ShowADS(-1, watched.Callback());
    ASSERT_NE(engine.Find("AdOverlay"), nullptr);
    EXPECT_TRUE(audio->IsPaused());
    driver.Tap("AdOverlay/Close");  // hidden, and ignored, before the countdown ends
    driver.RunSeconds(5.1);
    EXPECT_TRUE(watched.got.empty());  // the player is still in front of the ad
    ASSERT_TRUE(driver.Tap("AdOverlay/Close"));
    driver.RunFrames(2);
    EXPECT_EQ(watched.got, std::vector<bool>{true});
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_TRUE(Toasts().empty());

    Answers skipped;
    manager->ShowADS(-1, skipped.Callback());
    driver.RunSeconds(1.0);
    ASSERT_TRUE(driver.Tap("AdOverlay/Skip"));
    driver.RunFrames(2);
    EXPECT_EQ(skipped.got, std::vector<bool>{false});
    EXPECT_EQ(Toasts(), std::vector<std::string>{LanguageManager::Translate("PlayFaild")});
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_EQ(engine.Find("AdOverlay"), nullptr);

    // A skipped interstitial shows nothing (position 1 always passes its rate).
    manager->ShowADS(1);
    ASSERT_TRUE(driver.Tap("AdOverlay/Skip"));
    driver.RunFrames(2);
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(manager->GetAdStats().requests, manager->GetAdStats().answers);
}

TEST_F(SDKManagerTest, NoTimeOutWhileThePlayerWatchesButALostHostAnswersFalseOnce) {
    AsDevice();
    Build();
    Answers waiting;
    manager->ShowADS(-8, waiting.Callback());
    driver.RunSeconds(60.0);  // the overlay waits for the player: no time-out meanwhile
    EXPECT_TRUE(waiting.got.empty());
    EXPECT_TRUE(audio->IsPaused());

    // The platform goes away with the ad on screen: nothing will ever answer.
    engine.Get<engine::HostBridge>().SetHost(nullptr);
    driver.RunSeconds(manager->adAnswerTimeoutSeconds - 0.5);
    EXPECT_TRUE(waiting.got.empty());
    driver.RunSeconds(1.0);
    EXPECT_EQ(waiting.got, std::vector<bool>{false});
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_EQ(manager->GetAdStats().timeouts, 1);

    // An answer that turns up after all is dropped.
    engine.Get<engine::HostBridge>().Post("__dynamic_event__", "onPlaySuccess",
                                          R"({"revert":{"channel":"aster","unit":"vid-aster-1","unitType":1,"pool":1},"code":0,"msg":""})");
    driver.RunFrames(2);
    EXPECT_EQ(waiting.got, std::vector<bool>{false});
    EXPECT_EQ(manager->GetAdStats().lateAnswers, 1);
    EXPECT_EQ(manager->GetAdStats().answers, 1);
}

TEST_F(SDKManagerTest, OverlappingRequestsEachGetOneAnswerAndTheSoundWaitsForTheLast) {
    AsDevice(AdAnswer::Watch);
    Build();
    Answers first, second;
    manager->ShowADS(-2, first.Callback());
    manager->ShowADS(-6, second.Callback());  // refused: the video pool showed less than 3 s ago
    driver.RunFrames(2);
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_TRUE(audio->IsPaused());  // the first ad still plays
    driver.RunSeconds(5.5);
    EXPECT_EQ(first.got, std::vector<bool>{true});
    EXPECT_FALSE(audio->IsPaused());
    EXPECT_EQ(manager->GetAdStats().requests, 2);
    EXPECT_EQ(manager->GetAdStats().answers, 2);
}

TEST_F(SDKManagerTest, AutomaticSkipAnswersFalseAfterAMoment) {
    AsDevice(AdAnswer::Skip);
    Build();
    Answers a;
    manager->ShowADS(-10, a.Callback());
    driver.RunSeconds(0.5);
    EXPECT_TRUE(a.got.empty());
    driver.RunSeconds(1.0);
    EXPECT_EQ(a.got, std::vector<bool>{false});
}

TEST_F(SDKManagerTest, TheBannerListenersRunInTheEditorAndOnADevice) {
    Build();
    int shown = 0;
    auto* listener = scene().CreateGameObject("Adaptation")->AddComponent<testutil::Subscriber>();
    listener->subscription = manager->AddShowBannerCall([&] { ++shown; });
    manager->ShowBanner();
    EXPECT_EQ(shown, 1);  // the editor counts a refused banner as shown
    engine.Destroy(listener->GetGameObject());
    driver.RunFrames(1);
    manager->ShowBanner();
    EXPECT_EQ(shown, 1);  // a listener that is gone is not called
}

TEST_F(SDKManagerTest, TheGameAnswersTheBridgesQuestions) {
    Build();
    engine.GetPrefs().SetInt(RecorderKey::league, 7);
    sdk::SDKCallback* inf = sdk::OrvSDK::GetInf();
    ASSERT_NE(inf, nullptr);
    EXPECT_EQ(inf->GetGameLevel(true), 50);
    EXPECT_EQ(inf->GetGameLevel(false), 7);
    EXPECT_EQ(inf->GetUserData(), "1");
    EXPECT_EQ(inf->GetMaxScore(), 1);
    // A second facade (the scene loaded again) keeps the first answer object.
    auto* again = scene().CreateGameObject("SDKManager2")->AddComponent<SDKManager>();
    EXPECT_TRUE(again->isInit);
    EXPECT_EQ(sdk::OrvSDK::GetInf(), inf);
}

TEST_F(SDKManagerTest, OnADeviceTheBannerGiftCodesLogsAndQuitReachThePlatform) {
    AsDevice();
    Build();
    int shown = 0;
    auto listening = manager->AddShowBannerCall([&] { ++shown; });
    manager->ShowBanner();
    EXPECT_EQ(shown, 0);  // the answer comes from the platform, a frame later
    driver.RunFrames(2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(host->IsBannerShown());

    std::optional<sdk::ORewardList> items;
    int answers = 0;
    manager->GetCDKey("NOPE", [&](const auto&, const std::optional<sdk::ORewardList>& i) {
        ++answers;
        items = i;
    });
    driver.RunFrames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(items.has_value()) << "an unknown code gives nothing";
    manager->GetCDKey("BULWARK500", [&](const auto&, const std::optional<sdk::ORewardList>& i) { items = i; });
    driver.RunFrames(2);
    ASSERT_TRUE(items.has_value()) << "the host's table pays this code";
    EXPECT_EQ(*items, (sdk::ORewardList{{0, 500, 1, sdk::ORewardType::AddItem}, {1, 10, 1, sdk::ORewardType::AddItem}}));
    EXPECT_EQ(manager->GetMailNum(), 2) << "the host's two unread mails";
    EXPECT_EQ(manager->GetUserName(), "desktop-player");

    manager->SendGameOverLog(false, 0);
    ASSERT_FALSE(host->GetLogRecords().empty());
    const auto& record = host->GetLogRecords().back();
    EXPECT_EQ(record["type"], 1);
    EXPECT_EQ(record["deathResult"], 0);
    EXPECT_EQ(record["deathRoadName"], 0) << "the stored league";

    manager->ExitGame();
    EXPECT_TRUE(engine.Get<engine::Application>().quitRequested);
}

// As a phone's full-screen ad, the desktop's overlay stops the game behind it: the pause is
// raised to every behaviour, the field stands still even when a pop behind it gives the time
// scale back, and closing the overlay resumes with the scale the game last asked for.
TEST_F(SDKManagerTest, TheOverlayHoldsTheGameStillUntilItCloses) {
    struct PauseWatch : engine::Behaviour {
        std::vector<bool> events;
        void OnApplicationPause(bool paused) override { events.push_back(paused); }
    };
    AsDevice();
    Build();
    auto* watch = scene().CreateGameObject("PauseWatch")->AddComponent<PauseWatch>();
    driver.RunFrames(1);
    engine::Time::SetTimeScale(0.0f);  // the pop that asks for the video pauses the game
    Answers watched;
    manager->ShowADS(-1, watched.Callback());
    EXPECT_EQ(watch->events, std::vector<bool>{true});
    engine::Time::SetTimeScale(1.0f);  // the pop closes behind the overlay
    const double gameTime = engine::Time::GameTime();
    driver.RunSeconds(5.1);
    // Set between frames here, the scale runs one frame before the overlay takes it back.
    EXPECT_NEAR(engine::Time::GameTime(), gameTime, 0.05) << "nothing plays behind the ad";
    ASSERT_TRUE(driver.Tap("AdOverlay/Close"));
    driver.RunFrames(2);
    EXPECT_EQ(watch->events, (std::vector<bool>{true, false}));
    EXPECT_EQ(watched.got, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}
