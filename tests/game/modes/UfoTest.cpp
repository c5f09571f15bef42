#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerRoute.h"
#include "game/foundation/Gold.h"
#include "game/modes/EventPop.h"
#include "game/modes/Eventt.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

using bulwark::EventPop;
using bulwark::Eventt;

namespace {

class Ufo : public testutil::MainSceneTest {
protected:
    Ufo() { engine::InstallPointerRoute(driver, engine); }

    Eventt& ufo() { return *Eventt::Instance(); }
    EventPop& pop() { return *driver.Find("Canvas/EventPop")->GetComponent<EventPop>(); }
    [[nodiscard]] bool PopOpen() { return driver.Find("Canvas/EventPop")->IsActiveSelf(); }

    /// Boots with the UFO's hint done, so passes fly without the finger.
    void BootSeen() {
        prefs().SetInt("UFOGuide", 1);
        Boot();
        // No waves: the boss they bring would pause the game with its screens.
        if (engine::GameObject* waves = driver.Find("BrickGenerate")) waves->SetActive(false);
        // The developer builds' hidden cheat opener has tap points across the UFO's band.
        if (engine::GameObject* cheat = driver.Find("Canvas/CheatBtn")) cheat->SetActive(false);
    }
    /// Runs until the UFO is in the middle of a pass.
    void RunToPass() {
        ASSERT_TRUE(driver.RunUntil([&] { return ufo().Flying(); }, 200.0));
        driver.RunSeconds(4.0);
    }
    void Press(EventPop& p, const engine::Handle<engine::GameObject>& button) {
        ASSERT_TRUE(button.Get());
        button->GetComponent<engine::Button>()->Press();
        driver.RunFrames(2);
    }
};

TEST_F(Ufo, PassesFollowTheirTimersInGameTime) {
    BootSeen();  // Boot ran 1 s
    // With the game paused nothing moves on: 60 s of real time at time scale 0 count for nothing.
    driver.RunSeconds(9.0);
    engine::Time::SetTimeScale(0.0f);
    driver.RunSeconds(60.0);
    engine::Time::SetTimeScale(1.0f);
    driver.RunSeconds(37.0);
    EXPECT_FALSE(ufo().Flying());
    driver.RunSeconds(3.0);
    EXPECT_TRUE(ufo().Flying());
    // A pass takes about 10 s and ends on the path's end; the next one 90 s later.
    ASSERT_TRUE(driver.RunUntil([&] { return !ufo().Flying(); }, 11.0));
    EXPECT_FLOAT_EQ(ufo().clampedParam, 1.0f);
    EXPECT_TRUE(ufo().IsInvoking("StartSplineMove"));
    const double ended = engine::Time::GameTime();
    ASSERT_TRUE(driver.RunUntil([&] { return ufo().Flying(); }, 100.0));
    EXPECT_NEAR(engine::Time::GameTime() - ended, 90.0, 0.1);
}

TEST_F(Ufo, NoPassBeforeThePepperHintIsDone) {
    prefs().SetInt("BombGuide", 0);
    BootSeen();
    // The pepper hint's finger stops the game; put it and the pepper away (its key stays 0)
    // so that time runs.
    if (auto* hints = bulwark::GuideManager::Instance()) hints->StopBombGuide();
    if (engine::GameObject* pepper = driver.Find("Canvas/Pepper")) pepper->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    driver.RunSeconds(80.0);
    EXPECT_FALSE(ufo().Flying());
    EXPECT_TRUE(ufo().IsInvoking("StartSplineMove"));  // retried every 10 s
    prefs().SetInt("BombGuide", 1);
    driver.RunSeconds(10.5);
    EXPECT_TRUE(ufo().Flying());
}

TEST_F(Ufo, TheTapRules) {
    struct Case {
        const char* what;
        int countingPops;
        bool guided;
        bool opens;
    };
    const Case cases[] = {
        {"a plain tap opens the offer", 0, false, true},
        {"a counting pop uses the tap up", 1, false, false},
        {"the guided tap offers free crates", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootSeen();
        RunToPass();
        bulwark::Gold::SetPopCount(c.countingPops);
        if (c.guided) {
            prefs().SetInt("UFOGuide", 0);
            bulwark::GuideManager::Instance()->ufoGuiding = true;
        }
        ASSERT_TRUE(driver.Tap("UFO"));
        EXPECT_TRUE(ufo().rewardGot);
        EXPECT_EQ(PopOpen(), c.opens);
        if (c.opens) {
            EXPECT_FALSE(ufo().Flying());
            EXPECT_EQ(ufo().GetTransform()->GetPosition(), ufo().startPos);
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f);  // the pop pauses the game
            EXPECT_EQ(bulwark::Gold::PopCount(), 0);     // without counting itself
        }
        if (c.guided) {
            EXPECT_EQ(pop().type, 1);
            EXPECT_TRUE(pop().free_package->IsActiveSelf());
            EXPECT_EQ(prefs().GetInt("UFOGuide"), 1);
            EXPECT_FALSE(bulwark::GuideManager::Instance()->ufoGuiding);
        } else if (c.opens) {
            EXPECT_FALSE(pop().free_package->IsActiveSelf());
        }
        // A second tap in the same pass does nothing more.
        bulwark::Gold::SetPopCount(0);
        if (PopOpen()) pop().OnBackBtn();
        driver.Tap("UFO");
        EXPECT_FALSE(PopOpen());
    }
}

// The first-sight hint stops the game with its mask over the screen (once the saucer is clear of
// the side menu's strip and the edges), opens its hole over the saucer, and a real tap there
// reaches it (the mask had no hole, so the paused game waited for a tap that could not come).
TEST_F(Ufo, TheFirstSightHintsTapReachesTheSaucerThroughItsMask) {
    BootSeen();
    RunToPass();
    prefs().SetInt("UFOGuide", 0);
    bulwark::GuideManager::Instance()->ufoGuiding = true;
    ufo().PopUFOGuide();
    ASSERT_TRUE(driver.RunUntil([&] { return engine::Time::TimeScale() == 0.0f; }, 20.0)) << "the hint waits, then stops the game";
    ASSERT_TRUE(ufo().TappableOnScreen());
    ASSERT_TRUE(driver.Find("Canvas/GuideManager/guide")->IsActiveSelf());
    ASSERT_TRUE(driver.Tap("UFO"));
    ASSERT_TRUE(PopOpen());
    EXPECT_TRUE(pop().free_package->IsActiveSelf()) << "the guided tap offers free crates";
    EXPECT_FALSE(bulwark::GuideManager::Instance()->ufoGuiding);
}

TEST_F(Ufo, AnInterfaceElementAtTheScreenCentreBlocksTheTapUnlessItIsTheHintMask) {
    BootSeen();
    RunToPass();
    engine::RectTransform& blocker =
        engine::RectTransform::Create(*engine.GetScenes().GetActiveScene(), "blocker", driver.Find("Canvas")->GetTransform());
    blocker.SetSizeDelta({120.0f, 120.0f});
    blocker.GetGameObject()->AddComponent<engine::Image>();
    driver.RunFrames(1);
    ufo().OnUfoTapped();
    EXPECT_FALSE(ufo().rewardGot);  // not used up: the next tap may still count
    EXPECT_FALSE(PopOpen());
    blocker.GetGameObject()->SetName("guide");
    driver.RunFrames(1);
    ufo().OnUfoTapped();
    EXPECT_TRUE(PopOpen());
}

TEST_F(Ufo, ClosingOrClaimingBringsTheNextPassIn140sAndTheFreeCratesEndTheVisits) {
    BootSeen();
    RunToPass();
    ASSERT_TRUE(driver.Tap("UFO"));
    ASSERT_TRUE(PopOpen());
    Press(pop(), pop().back);
    EXPECT_FALSE(PopOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    driver.RunSeconds(139.0);
    EXPECT_FALSE(ufo().Flying());
    driver.RunSeconds(1.5);
    EXPECT_TRUE(ufo().Flying());

    // The video claim of the earnings: the task counts, the sunflower speeds up, the pop closes.
    driver.RunSeconds(4.0);
    ASSERT_TRUE(driver.Tap("UFO"));
    ASSERT_TRUE(PopOpen());
    pop().type = 2;
    Press(pop(), pop().adbtn_earnings);
    ASSERT_TRUE(driver.RunUntil([&] { return !PopOpen(); }, 30.0));
    EXPECT_TRUE(ufo().IsInvoking("StartSplineMove"));

    // The guided free crates schedule nothing more.
    ASSERT_TRUE(driver.RunUntil([&] { return ufo().Flying(); }, 150.0));
    driver.RunSeconds(3.0);
    prefs().SetInt("UFOGuide", 0);
    bulwark::GuideManager::Instance()->ufoGuiding = true;
    ASSERT_TRUE(driver.Tap("UFO"));
    Press(pop(), pop().free_package);
    EXPECT_FALSE(PopOpen());
    EXPECT_FALSE(ufo().IsInvoking("StartSplineMove"));
}

}  // namespace
