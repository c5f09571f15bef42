/*
 * Drives the challenge scene as a player would, with simulated taps, a held finger and simulated
 * time, and checks the outcome in the stored prefs, the fields of the Challenge instance and the
 * pop-up objects. A test writes its prefs first and opens the scene afterwards, since cells, tries
 * and the attack bonus are expected to reflect what was stored at that moment. A level is then
 * started, brought to a pass or fail pop by play or by a direct Lose(), and closed through a
 * button of that pop before another level begins. Most checks compare with a value read before the
 * start, so they measure what one run changed.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerRoute.h"
#include "game/Game.h"
#include "game/combat/ShootBall3D.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/TTADManager.h"
#include "game/modes/Brick_Challenge.h"
#include "game/modes/Challenge.h"
#include "game/modes/ChallengeLevels.h"
#include "game/modes/ChallengeLv.h"
#include "game/modes/ChallengeManager.h"
#include "game/modes/ChallengePop.h"
#include "tests/common/MainSceneFixture.h"

#include "game/rewards/OfflineReward.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using bulwark::Challenge;

namespace {

class ChallengeScene : public testutil::MainSceneTest {
protected:
    // Done in the constructor, so the route is in place before a test body loads a scene or taps.
    ChallengeScene() { engine::InstallPointerRoute(driver, engine); }

    // Dereferences the instance without a check, so it may be called only while the challenge
    // scene is open. Both ways in assert the instance after loading, and it is null again once the
    // player has gone home.
    Challenge& challenge() { return *Challenge::Instance(); }
    engine::EventSystem& events() { return engine.Get<engine::EventSystem>(); }

    /// The challenge scene opened directly, with the store as the test left it.
    void OpenChallenge() {
        engine.GetScenes().LoadScene(bulwark::kChallengeScene);
        // The load needs simulated time to take effect; the instance is looked up only after this
        // half second.
        driver.RunSeconds(0.5);
        ASSERT_NE(Challenge::Instance(), nullptr);
    }

    /// From the main scene's button, as a player does.
    void EnterFromMain() {
        // Must be stored before Boot(), because the entry is expected to be showing as soon as the
        // main scene is up.
        prefs().SetInt("maxFortLv", 10);
        Boot();
        ASSERT_TRUE(driver.Find("Canvas/ChallengeEntry")->IsActiveInHierarchy());
        ASSERT_TRUE(driver.Tap("Canvas/ChallengeEntry/challengeBtn"));
        driver.RunSeconds(0.5);
        ASSERT_NE(Challenge::Instance(), nullptr);
    }

    // The result says only that the tap landed on the cell, not that a level began. With no tries
    // left it still returns true, so callers follow it with InLevel().
    bool StartCell(int lv) {
        const bool tapped = driver.Tap("cell" + std::to_string(lv));
        // The wait is also longer than the 0.2 s cool-down between taps, so two calls in a row do
        // not swallow each other.
        driver.RunSeconds(0.6);  // the mask in and out
        return tapped;
    }

    [[nodiscard]] bool InLevel() { return challenge().challengeScene.Get() != nullptr; }
    // Both lookups give null while no such pop exists, so they serve as the test for a finished
    // level as well as the handle to its buttons.
    [[nodiscard]] engine::GameObject* Pass() { return engine.Find("PassPop(Clone)"); }
    [[nodiscard]] engine::GameObject* Fail() { return engine.Find("FailPop(Clone)"); }

    /// The brick nearest the bottom line, or null.
    engine::GameObject* LowestBrick() {
        // Bricks start at a low z and the line lies at a higher one, so the largest z is the
        // nearest: of bricks at -5 and 2, the one at 2 is chosen. On a tie the first one found
        // stays.
        engine::GameObject* best = nullptr;
        for (engine::GameObject* go : engine.FindGameObjectsWithTag("Brick"))
            if (!best || go->GetTransform()->GetPosition().z > best->GetTransform()->GetPosition().z) best = go;
        return best;
    }

    /// Plays the running level to its end. With `aim` a finger holds the screen and follows
    /// the lowest brick, as a careful player would; without it the shooter is never turned.
    /// True for a win.
    bool PlayOut(bool aim, double maxSeconds = 240.0) {
        // Press and release both use this point, wherever the finger was moved in between.
        const glm::vec2 centre(270.0f, 480.0f);
        if (aim) {
            events().PointerDown(centre);
            // Gives the press a frame of its own before the first move arrives.
            driver.RunFrames(1);
        }
        // The condition also does the steering: whenever it is evaluated it moves the finger to
        // the current target before looking for a pop. It stops on either pop, so a loss does not
        // wait out maxSeconds.
        const bool ended = driver.RunUntil(
            [&] {
                if (aim)
                    if (engine::GameObject* brick = LowestBrick()) {
                        const glm::vec3 at = brick->GetTransform()->GetPosition();
                        // Only the brick's x and z are used. Height 0 puts the finger over the
                        // point on the ground plane below it, not over its raised centre.
                        events().PointerMove(glm::vec2(engine::Camera::Main()->WorldToScreenPoint({at.x, 0.0f, at.z})));
                    }
                return Pass() != nullptr || Fail() != nullptr;
            },
            maxSeconds);
        if (aim) {
            events().PointerUp(centre);
            driver.RunFrames(1);
        }
        // Running out of time gives false just as a loss does, so a test that expects a loss has
        // to check for it separately.
        return ended && Pass() != nullptr;
    }

    // Searches only below the given pop, because the names repeat: the pass, fail and retry pops
    // each have a "yes". It returns void since gtest's ASSERT macros can be used only in such
    // functions.
    void TapPopButton(engine::GameObject* pop, const char* name) {
        ASSERT_NE(pop, nullptr);
        engine::GameObject* button = nullptr;
        std::vector<engine::Transform*> open{pop->GetTransform()};
        // A depth-first walk with its own stack, which finds the button however deeply it is
        // nested, for example under "panel".
        while (!open.empty() && !button) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (t->GetGameObject()->GetName() == name) button = t->GetGameObject();
            for (engine::Transform* c : t->GetChildren()) open.push_back(c);
        }
        ASSERT_NE(button, nullptr) << name;
        // Presses the component directly, so neither the button's place on screen nor anything
        // drawn over it matters.
        button->GetComponent<engine::Button>()->Press();
        driver.RunFrames(2);
    }
};

// Follows one new player through a win, a loss and the way home, so later expectations build on
// earlier ones: two starts take the tries from 3 to 1, while only the win moves the unlocked level
// and the stars.
TEST_F(ChallengeScene, EnterFromTheMainSceneWinLevelOneLoseOneAndGoHome) {
    EnterFromMain();
    EXPECT_NE(prefs().GetString("offlineTime"), "");  // the moment of leaving
    // A new player: nothing passed, three tries, level 1 current and the rest locked.
    EXPECT_EQ(challenge().passText->text, "0/50");
    EXPECT_EQ(challenge().retry->text, "3/3");
    EXPECT_TRUE(challenge().normals[0]->IsActiveSelf());
    EXPECT_TRUE(challenge().unlocks[1]->IsActiveSelf());
    const int stars = prefs().GetInt("star");

    ASSERT_TRUE(StartCell(1));
    ASSERT_TRUE(InLevel());
    // The try is taken at the start, before the level is won or lost.
    EXPECT_EQ(challenge().retry->text, "2/3");
    EXPECT_TRUE(challenge().Shooter()->shootSwitch);
    EXPECT_TRUE(PlayOut(false, 60.0));  // level 1 is won without turning the shooter
    EXPECT_FALSE(challenge().Shooter()->shootSwitch);
    TapPopButton(Pass(), "yes");
    driver.RunSeconds(0.5);
    EXPECT_FALSE(InLevel());
    EXPECT_EQ(Pass(), nullptr);
    // The stored number is the level now open, not the count of passed ones: 2 here goes with
    // "1/50" in the label below.
    EXPECT_EQ(prefs().GetInt("maxUnLockLv"), 2);
    EXPECT_EQ(prefs().GetInt("RemainChallenge"), 2);
    EXPECT_EQ(prefs().GetInt("star"), stars + 10);
    EXPECT_EQ(challenge().passText->text, "1/50");
    EXPECT_TRUE(challenge().owners[0]->IsActiveSelf());

    // Level 2 with the shooter turned to face away: every brick reaches the line.
    ASSERT_TRUE(StartCell(2));
    ASSERT_TRUE(InLevel());
    engine::Transform* shooter = challenge().Shooter()->GetTransform();
    shooter->LookAt(shooter->GetPosition() - glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(PlayOut(false));
    // Tells a real loss from a timeout, as PlayOut returns false for both.
    EXPECT_TRUE(challenge().gameover);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Brick").empty());
    TapPopButton(Fail(), "yes");
    driver.RunSeconds(0.5);
    EXPECT_FALSE(InLevel());
    EXPECT_EQ(prefs().GetInt("maxUnLockLv"), 2);  // nothing passed
    EXPECT_EQ(prefs().GetInt("RemainChallenge"), 1);  // the try is spent
    EXPECT_EQ(challenge().retry->text, "1/3");

    // Home after more than five minutes: the main scene again, told where the player was
    // (the offline offer reads and clears the flag).
    driver.AdvanceRealTime(310.0);
    // The 310 seconds just advanced are ten more than five minutes, so the time away is long
    // enough to matter to the offline check below.
    ASSERT_TRUE(driver.Tap("homeBtn"));
    driver.RunSeconds(1.0);
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetName(), bulwark::kMainScene);
    // From here on challenge() must not be called; there is no instance behind it.
    EXPECT_EQ(Challenge::Instance(), nullptr);
    EXPECT_EQ(prefs().GetInt("FromChallenge"), 0) << "read and cleared by the offline offer";
    const bulwark::OfflineReward* offline = bulwark::OfflineReward::Instance();
    ASSERT_NE(offline, nullptr);
    EXPECT_FALSE(offline->offlineGO->IsActiveSelf()) << "time in the challenge earns no offline offer";
}

TEST_F(ChallengeScene, ReplayingAPassedLevelPaysTenAndUnlocksNothing) {
    prefs().SetInt("maxFortLv", 20);
    prefs().SetInt("maxUnLockLv", 3);
    OpenChallenge();
    const int stars = prefs().GetInt("star");
    ASSERT_TRUE(StartCell(1));
    ASSERT_TRUE(PlayOut(false, 60.0));
    TapPopButton(Pass(), "yes");
    // Level 3 was already open, so winning level 1 again must not pull the stored value back to 2.
    EXPECT_EQ(prefs().GetInt("maxUnLockLv"), 3);
    EXPECT_EQ(prefs().GetInt("star"), stars + 10);
}

TEST_F(ChallengeScene, TheDoubleRewardGoesThroughItsOwnVideo) {
    prefs().SetInt("maxFortLv", 20);
    OpenChallenge();
    const int stars = prefs().GetInt("star");
    ASSERT_TRUE(StartCell(1));
    ASSERT_TRUE(PlayOut(false, 60.0));
    TapPopButton(Pass(), "double");
    // The pop stays until the video has answered, so the test waits for it to vanish, for 30 s at
    // the longest.
    driver.RunUntil([&] { return Pass() == nullptr; }, 30.0);
    EXPECT_EQ(Pass(), nullptr);
    // Twice the plain ten in a single payment. The next check shows that this way of claiming
    // unlocks level 2 as well.
    EXPECT_EQ(prefs().GetInt("star"), stars + 20);
    EXPECT_EQ(prefs().GetInt("maxUnLockLv"), 2);
}

TEST_F(ChallengeScene, AVideoThatAnswersAfterItsPopIsGonePaysNothing) {
    prefs().SetInt("maxFortLv", 20);
    OpenChallenge();
    const int stars = prefs().GetInt("star");
    ASSERT_TRUE(StartCell(1));
    ASSERT_TRUE(PlayOut(false, 60.0));
    engine::GameObject* pass = Pass();
    ASSERT_NE(pass, nullptr);
    // Both buttons are fetched before either is pressed, since the second press is expected to
    // take the pop away.
    auto* twice = pass->GetTransform()->Find("panel/double")->GetGameObject()->GetComponent<engine::Button>();
    auto* once = pass->GetTransform()->Find("panel/yes")->GetGameObject()->GetComponent<engine::Button>();
    // The order matters: the video has to be under way when the plain claim is made.
    twice->Press();
    once->Press();  // claimed plainly before the video has answered
    // Leaves time for the late answer to arrive, so that an extra payment would show in the star
    // count.
    driver.RunSeconds(20.0);
    EXPECT_EQ(prefs().GetInt("star"), stars + 10);
    EXPECT_EQ(prefs().GetInt("maxUnLockLv"), 2);
    EXPECT_FALSE(InLevel());
}

TEST_F(ChallengeScene, TriesRunOutIntoTheRetryPopWhoseVideoStartsWithoutATry) {
    prefs().SetInt("maxFortLv", 20);
    // With a single try stored, the first start uses it up and the next tap meets an empty count.
    prefs().SetInt("RemainChallenge", 1);
    OpenChallenge();
    ASSERT_TRUE(StartCell(1));
    EXPECT_EQ(challenge().retry->text, "0/3");
    // Ends the level directly; how it is lost does not matter to this test.
    challenge().Lose();
    TapPopButton(Fail(), "yes");
    driver.RunSeconds(0.5);

    // No try left: the tap opens the retry pop, which holds further taps; "no" closes it.
    ASSERT_TRUE(StartCell(1));
    EXPECT_FALSE(InLevel());
    engine::GameObject* retry = engine.Find("RetryPop(Clone)");
    ASSERT_NE(retry, nullptr);
    // The count must return to 0 when the pop closes, because an open pop blocks further starts.
    EXPECT_EQ(challenge().popCount, 1);
    TapPopButton(retry, "no");
    driver.RunSeconds(0.3);
    EXPECT_EQ(engine.Find("RetryPop(Clone)"), nullptr);
    EXPECT_EQ(challenge().popCount, 0);
    EXPECT_FALSE(InLevel());

    // Again, and this time the video: the level starts and no try is spent.
    ASSERT_TRUE(StartCell(1));
    TapPopButton(engine.Find("RetryPop(Clone)"), "yes");
    ASSERT_TRUE(driver.RunUntil([&] { return InLevel(); }, 30.0));
    driver.RunSeconds(0.5);
    EXPECT_EQ(engine.Find("RetryPop(Clone)"), nullptr);
    // The count was already 0 and must stay there, neither raised by the video nor driven below
    // zero by the start.
    EXPECT_EQ(prefs().GetInt("RemainChallenge"), 0);
    EXPECT_EQ(challenge().popCount, 0);
}

TEST_F(ChallengeScene, CellTapsNeedAStillFingerACoolDownAndAPlayableCell) {
    prefs().SetInt("maxFortLv", 20);
    prefs().SetInt("maxUnLockLv", 3);
    OpenChallenge();
    auto* cell = driver.Find("cell3")->GetComponent<bulwark::ChallengeLv>();
    // Calls the cell's own handlers, so no hit test is involved. pressPosition keeps the first
    // point while position moves on, and the distance between the two is what separates a tap from
    // a scroll. The closing 0.6 s lets the cool-down pass before the next call.
    auto tap = [&](bulwark::ChallengeLv& c, glm::vec2 down, glm::vec2 up) {
        engine::PointerEvent e;
        e.position = e.pressPosition = down;
        c.OnPointerDown(e);
        e.position = up;
        c.OnPointerUp(e);
        driver.RunSeconds(0.6);
    };
    struct Case {
        const char* what;
        float moved;
        bool starts;
    };
    // The refused case has to come first: the accepted one opens a level, after which InLevel()
    // would be true whatever the next tap did.
    const Case cases[] = {{"2 pixels is a scroll", 2.0f, false}, {"1 pixel is a tap", 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tap(*cell, {100.0f, 100.0f}, {100.0f + c.moved, 100.0f});
        EXPECT_EQ(InLevel(), c.starts);
    }
    challenge().Lose();
    TapPopButton(Fail(), "yes");
    driver.RunSeconds(0.5);

    // A second release within 0.2 s of the first starts nothing.
    const int tries = prefs().GetInt("RemainChallenge");
    engine::PointerEvent e;
    e.position = e.pressPosition = {50.0f, 50.0f};
    auto* other = driver.Find("cell1")->GetComponent<bulwark::ChallengeLv>();
    other->OnPointerDown(e);
    other->OnPointerUp(e);
    // Short enough to keep the second release inside the 0.2 s window.
    driver.RunFrames(3);
    other->OnPointerDown(e);
    other->OnPointerUp(e);
    driver.RunSeconds(0.6);
    // Counts starts by the tries they cost. InLevel() alone could not tell one start from two.
    EXPECT_EQ(prefs().GetInt("RemainChallenge"), tries - 1);
    challenge().Lose();
    TapPopButton(Fail(), "yes");
    driver.RunSeconds(0.5);

    // Locked cells take no taps, nor does a current cell shown locked for want of a fort.
    tap(*driver.Find("cell4")->GetComponent<bulwark::ChallengeLv>(), {10.0f, 10.0f}, {10.0f, 10.0f});
    EXPECT_FALSE(InLevel());
    prefs().SetInt("maxFortLv", 2);
    // The open scene does not pick up the changed pref by itself here; the cells are refreshed by
    // hand. Index 2 below is cell 3, the one tapped earlier.
    challenge().UpdateCell();
    EXPECT_TRUE(challenge().unlocks[2]->IsActiveSelf());
    tap(*cell, {10.0f, 10.0f}, {10.0f, 10.0f});
    EXPECT_FALSE(InLevel());
}

TEST_F(ChallengeScene, TheStageOfPassedLevelsSetsTheFortsAttackBonus) {
    struct Case {
        int maxUnLockLv;
        float pointAdd;
    };
    // The values sit on both sides of each step. At 12 only eleven levels are passed and the
    // factor is still 1.0; at 13 the twelfth is passed and it becomes 1.6.
    const Case cases[] = {{1, 1.0f}, {12, 1.0f}, {13, 1.6f}, {25, 2.6f}, {37, 3.6f}, {48, 3.6f}, {49, 6.6f}, {50, 6.6f}, {51, 6.6f}, {99, 6.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxUnLockLv);
        // Put back to 1.0 each round, so a bonus left by the previous case cannot pass for the
        // result of this one.
        prefs().SetFloat("pointAdd", 1.0f);
        prefs().SetInt("maxUnLockLv", c.maxUnLockLv);
        // The bonus is worked out on opening, so the scene is loaded anew for each case.
        OpenChallenge();
        EXPECT_FLOAT_EQ(prefs().GetFloat("pointAdd", 1.0f), c.pointAdd);
    }
    // A stored level beyond 51 is read as 51: every cell passed.
    EXPECT_TRUE(challenge().owners[49]->IsActiveSelf());
    // The scene is still the one opened for the last case, 99. Read as 51 it means 51 - 1 = 50
    // passed levels.
    EXPECT_EQ(challenge().passText->text, "50/50");
}

TEST_F(ChallengeScene, TheAimLineRunsStraightOrBendsOnceOffASideWall) {
    prefs().SetInt("maxFortLv", 20);
    OpenChallenge();
    ASSERT_TRUE(StartCell(1));
    Challenge& c = challenge();
    const glm::vec3 muzzle{0.0f, bulwark::ChallengeLevels::kBallHeight, 6.0f};
    // Straight ahead onto the lowest brick of level 1.
    c.AimLinePass(muzzle, {0.0f, 0.0f, -1.0f});
    // A line that met nothing would run 30 units from z = 6 and end at -24, so an end above -20
    // shows that something was hit.
    EXPECT_GT(c.AimPoints()[1].z, -20.0f);
    EXPECT_NEAR(c.AimPoints()[1].x, 0.0f, 1e-3f);
    // Sideways at the wall "left" (+x): the line bends back towards -x.
    const glm::vec3 d = glm::normalize(glm::vec3(1.0f, 0.0f, -0.3f));
    c.AimLinePass(muzzle, d);
    // The bend lies half a unit short of kWallX, not on it.
    EXPECT_NEAR(c.AimPoints()[1].x, bulwark::ChallengeLevels::kWallX - 0.5f, 1e-2f);
    EXPECT_LT(c.AimPoints()[2].x, c.AimPoints()[1].x);
    // Backwards nothing is in reach: 30 units straight on.
    c.AimLinePass(muzzle, {0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(glm::length(c.AimPoints()[1] - muzzle), 30.0f, 1e-3f);
    // With nothing hit there is no second stretch, and the last point falls together with the one
    // before it.
    EXPECT_EQ(c.AimPoints()[2], c.AimPoints()[1]);
    // The shooter draws it.
    EXPECT_NE(c.Shooter()->GetGameObject()->GetComponent<engine::LineRenderer>(), nullptr);
}

TEST_F(ChallengeScene, TheLevelButtonStartsOnlyTheCurrentLevel) {
    prefs().SetInt("maxFortLv", 20);
    prefs().SetInt("maxUnLockLv", 2);
    OpenChallenge();
    engine::Scene& scene = *engine.GetScenes().GetActiveScene();
    struct Case {
        int lv;
        bool owner, unlock, interactable;
    };
    const Case cases[] = {{1, true, false, false}, {2, false, false, true}, {3, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        engine::GameObject* go = scene.CreateGameObject("levelBtn" + std::to_string(c.lv));
        // Switched off before the component is added, so that its set-up runs only after lv and
        // the object references below are filled in.
        go->SetActive(false);
        auto* manager = go->AddComponent<bulwark::ChallengeManager>();
        manager->lv = c.lv;
        manager->owner = scene.CreateGameObject("owner", go->GetTransform());
        manager->unlock = scene.CreateGameObject("unlock", go->GetTransform());
        engine::GameObject* button = scene.CreateGameObject("normalBtn", go->GetTransform());
        manager->normalBtn = button->AddComponent<engine::Button>();
        go->SetActive(true);  // Init runs each time it is enabled
        EXPECT_EQ(manager->owner->IsActiveSelf(), c.owner);
        EXPECT_EQ(manager->unlock->IsActiveSelf(), c.unlock);
        EXPECT_EQ(manager->normalBtn->GetInteractableSelf(), c.interactable);
        if (c.interactable) {
            go->SetActive(false);
            go->SetActive(true);  // enabled again: the start is still attached once
            manager->normalBtn->Press();
            driver.RunSeconds(0.6);
            EXPECT_TRUE(InLevel());
            EXPECT_EQ(challenge().curLv, 2);
            // A start attached twice would have taken two tries and left 1.
            EXPECT_EQ(prefs().GetInt("RemainChallenge", 3), 2);  // one start, one try
        }
    }
}

#if BULWARK_DEVELOPER
TEST_F(ChallengeScene, TheDeveloperSwitchStartsAnyCellWithoutATry) {
    prefs().SetInt("maxFortLv", 50);
    prefs().SetInt("maxUnLockLv", 50);
    prefs().SetInt("ChallengeCheat", 1);
    OpenChallenge();
    ASSERT_TRUE(StartCell(7));
    EXPECT_TRUE(InLevel());
    EXPECT_EQ(challenge().curLv, 7);
    // The fallback of 3 covers a key that was not written, so an untouched count passes too.
    EXPECT_EQ(prefs().GetInt("RemainChallenge", 3), 3);
    // While a retry pop is open the target does nothing.
    challenge().Lose();
    TapPopButton(Fail(), "yes");
    driver.RunSeconds(0.5);
    // Set by hand to stand for an open retry pop, as only the count matters to the check.
    challenge().popCount = 1;
    ASSERT_TRUE(StartCell(8));
    EXPECT_FALSE(InLevel());
}
#endif

// A careful player (the finger on the lowest brick) wins; CI plays the first, a middle and
// the last level, BULWARK_CHALLENGE_SWEEP=1 all fifty.
TEST_F(ChallengeScene, TheLowestBrickAimWinsTheLevels) {
    std::vector<int> levels{1, 25, 50};
    // Only the exact value "1" selects the sweep; unset or anything else keeps the three levels.
    if (const char* sweep = std::getenv("BULWARK_CHALLENGE_SWEEP"); sweep && std::string(sweep) == "1") {
        levels.clear();
        for (int lv = 1; lv <= 50; ++lv) levels.push_back(lv);
    }
    prefs().SetInt("maxFortLv", 50);
    prefs().SetInt("RemainChallenge", 3);
    OpenChallenge();
    for (int lv : levels) {
        SCOPED_TRACE(lv);
        prefs().SetInt("RemainChallenge", 3);
        // Goes round the cells, so levels 25 and 50 can be played although the store does not have
        // them unlocked.
        challenge().StartWithoutTry(lv);
        driver.RunSeconds(0.6);
        ASSERT_TRUE(InLevel());
        // An EXPECT, not an ASSERT: after a loss the fail pop is still closed below and the
        // remaining levels are played.
        EXPECT_TRUE(PlayOut(true));
        if (engine::GameObject* pass = Pass()) TapPopButton(pass, "yes");
        if (engine::GameObject* fail = Fail()) TapPopButton(fail, "yes");
        driver.RunSeconds(0.5);
    }
}

}  // namespace
