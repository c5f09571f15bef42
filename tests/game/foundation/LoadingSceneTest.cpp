/*
 * Runs the start-up from the loading scene to the main one, the creators that build long-lived
 * objects, and the curtain that covers a scene change. The first tests boot the whole game and
 * sample it frame by frame; the later ones build their own engine and switch scenes directly. Load
 * time is set by hand, so the measured delays come from the loading screens' own pacing.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/resources/Templates.h"
#include "engine/testing/GameDriver.h"
#include "game/Game.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ChangePassLoading.h"
#include "game/foundation/InitLoading.h"
#include "game/foundation/InstanceCreator.h"
#include "game/foundation/TimerCreater.h"
#include "tests/common/SettledTutorial.h"

#include <gtest/gtest.h>

namespace {

using bulwark::InitLoading;

struct Boot {
    engine::Engine engine;
    engine::GameDriver driver{engine};

    explicit Boot(engine::SystemLanguage language = engine::SystemLanguage::English) {
        // Set before the game starts, because the loading scene picks its title from the language
        // while it is being built.
        engine.Get<engine::Application>().systemLanguage = language;
        bulwark::RegisterGame(engine);
        testutil::SettleTutorial(engine.GetPrefs());
        bulwark::StartGame(engine);
    }
    [[nodiscard]] std::string SceneName() { return engine.GetScenes().GetActiveScene()->GetName(); }
    // Belongs to the loading scene, so it is meant to be used only while that scene is active.
    InitLoading* Loading() { return engine.FindObjectOfType<InitLoading>(); }
};

// Runs the loading scene frame by frame and records the bar and the frame of the switch.
struct Recording {
    std::vector<float> bar;  // per frame while the loading scene shows
    int switchFrame = -1;
};

Recording RecordStartUp(Boot& boot) {
    Recording r;
    // Gives up after 1200 frames, which is 20 s at 60 frames per second; the switch frame then
    // stays at -1 and the caller's assertion fails.
    for (int frame = 0; frame < 60 * 20 && r.switchFrame < 0; ++frame) {
        boot.driver.RunFrames(1);
        if (boot.SceneName() == bulwark::kMainScene)
            r.switchFrame = frame;
        else
            r.bar.push_back(boot.Loading()->GetBarValue());
    }
    return r;
}

}  // namespace

TEST(LoadingScene, SwitchesToTheMainSceneOnlyOnceTheBarShows98Percent) {
    // A typical load, an instant one and one slower than the bar's own climb, so that both the bar
    // and the load get to be the part that is waited for.
    for (double loadSeconds : {0.6, 0.0, 3.0}) {
        Boot boot;
        boot.engine.GetScenes().SetLoadSeconds(loadSeconds);
        ASSERT_EQ(boot.SceneName(), bulwark::kLoadingScene);
        const Recording r = RecordStartUp(boot);
        ASSERT_GE(r.switchFrame, 0) << loadSeconds;
        // The checks below treat the last sample apart from the ones before it, so at least two
        // are needed.
        ASSERT_GE(r.bar.size(), 2u);
        // The bar jumps to full at the switch, and only from 98 % or more.
        EXPECT_FLOAT_EQ(r.bar.back(), 1.0f) << loadSeconds;
        for (std::size_t i = 0; i + 1 < r.bar.size(); ++i) EXPECT_LT(r.bar[i], InitLoading::kSwitchAt) << i;
        // One second of waiting comes first, then the bar climbs visibly even for an instant load.
        const auto firstShown = std::find_if(r.bar.begin(), r.bar.end(), [](float v) { return v > 0.0f; });
        // 59 samples rather than 60 leaves one frame of tolerance on the second of waiting.
        EXPECT_GE(firstShown - r.bar.begin(), 59) << loadSeconds;
        const auto climbing = std::count_if(r.bar.begin(), r.bar.end(), [](float v) { return v > 0.05f && v < 0.9f; });
        EXPECT_GT(climbing, 60) << loadSeconds;
        if (loadSeconds == 0.0) {
            // From 0 to 98 % at 1.5 of the gap per second takes about 2.6 s (155 frames).
            const auto frames = r.bar.end() - firstShown;
            // Each frame closes 1.5 / 60 = 2.5 % of the remaining gap, and 0.975 to the power of
            // 155 is about 0.02, the gap left at 98 %.
            EXPECT_NEAR(static_cast<double>(frames), 155.0, 5.0);
        }
    }
}

TEST(LoadingScene, TheTitleFollowsTheLanguage) {
    for (auto [language, title] : {std::pair{engine::SystemLanguage::English, "titleEN"},
                                   std::pair{engine::SystemLanguage::ChineseSimplified, "titleCH"},
                                   std::pair{engine::SystemLanguage::Japanese, "titleTC"}}) {
        Boot boot(language);
        // No frame has run since the boot, so the title is already right when the scene first
        // appears.
        EXPECT_EQ(boot.Loading()->shownTitle, title);
    }
}

TEST(LoadingScene, CreatorsMakeTheirObjectsOncePerProcess) {
    engine::Engine engine;
    engine::GameDriver driver(engine);
    int built = 0;
    engine.GetTemplates().Register("Test/Keeper", [&built](engine::Scene& scene) {
        ++built;
        return scene.CreateGameObject("Keeper");
    });
    engine.GetScenes().Register("WithCreators", [](engine::Scene& scene) {
        auto* creator = scene.CreateGameObject("InstanceCreator")->AddComponent<bulwark::InstanceCreator>();
        // The same template twice: each entry gets its own object, and with the timer's clone
        // below that makes three.
        creator->instances = {"Test/Keeper", "Test/Keeper"};
        scene.CreateGameObject("TimerCreater")->AddComponent<bulwark::TimerCreater>()->CloneTemp = "Test/Keeper";
    });
    engine.GetScenes().LoadScene("WithCreators");
    auto* first = bulwark::InstanceCreator::Instance();
    ASSERT_NE(first, nullptr);
    // A handle goes null when its object is destroyed. Comparing raw pointers wouldn't do, since
    // the second creator may sit at the same address.
    const engine::Handle<bulwark::InstanceCreator> firstCreator(first);
    EXPECT_EQ(built, 3);
    // Living in the persistent scene is what lets the objects outlast the scene that made them.
    EXPECT_EQ(first->clone->GetScene(), &engine.GetScenes().GetPersistentScene());

    engine.GetScenes().LoadScene("WithCreators");
    EXPECT_EQ(built, 3) << "nothing new on the second load";
    auto* second = bulwark::InstanceCreator::Instance();
    // The reloaded scene does have a creator of its own; it just builds nothing.
    ASSERT_NE(second, nullptr);
    // The first creator went with its scene (the new one may reuse its memory).
    EXPECT_EQ(firstCreator.Get(), nullptr);
    EXPECT_NE(engine.Find("Keeper(Clone)"), nullptr) << "the first objects live on";
}

TEST(LoadingScene, TheCurtainShowsItsBarOnceShutAndSwitchesHalfASecondAfterItIsFull) {
    engine::Engine engine;
    engine::GameDriver driver(engine);
    bulwark::RegisterGame(engine);
    testutil::SettleTutorial(engine.GetPrefs());
    // An empty target scene, so that the switch at the end depends on nothing but the curtain.
    engine.GetScenes().Register("Elsewhere", [](engine::Scene&) {});
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunFrames(2);
    engine::GameObject* root = driver.Find("ChangePassLoading");
    ASSERT_NE(root, nullptr);
    auto* curtain = root->GetComponent<bulwark::ChangePassLoading>();
    // The target and the load time are set before the root is activated, since activation starts
    // the closing and the load.
    curtain->nextScence = "Elsewhere";
    engine.GetScenes().SetLoadSeconds(0.0);
    engine::Time::SetTimeScale(0.0f);  // it works while the game is paused
    root->SetActive(true);

    driver.RunSeconds(0.9);
    EXPECT_FALSE(curtain->slider->IsActiveSelf()) << "the panels are still closing";
    // The panel's closed position is 0. At 0.9 s it is less than 400 units away but the bar is
    // still hidden.
    EXPECT_LT(std::abs(curtain->left->GetAnchoredPosition().x), 400.0f);
    driver.RunSeconds(0.2);
    EXPECT_EQ(curtain->left->GetAnchoredPosition().x, 0.0f);
    EXPECT_TRUE(curtain->slider->IsActiveSelf());
    // The load takes no time, so the bar is full as soon as it shows, about 1 s in.
    EXPECT_FLOAT_EQ(curtain->progressValue, 1.0f);
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetName(), bulwark::kMainScene);
    driver.RunSeconds(0.4);
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetName(), bulwark::kMainScene) << "0.5 s after the bar is full";
    // 1.7 s in total: about 1 s of closing and the half second at full are over.
    driver.RunSeconds(0.2);
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetName(), "Elsewhere");
}
