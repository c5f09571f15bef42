/*
 * Checks which guide starts under which saved state, which buttons stay locked until then, and how
 * the hints and the spotlight behave in a booted scene. Most tests write saved keys, call Boot,
 * set a condition flag and call CheckCondition, then tap or press their way on and read the step,
 * the saved records and the time scale. The saved keys come before Boot because the scene's own
 * start already asks for a guide. Condition flags live on the guide object of the booted scene, so
 * they are set after it.
 */
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopChange.h"
#include "game/combat/Pepper.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/RaycastDetect.h"
#include "game/progression/Progress.h"
#include "game/progression/SpeedUpPop.h"
#include "game/tutorial/Guide.h"
#include "tests/common/NewGame.h"

#include <gtest/gtest.h>

using bulwark::BtnLimitType;
using bulwark::GuideController;
using bulwark::GuideIndex;

namespace {

// Indexed by the value of BtnLimitType, so the order has to follow that enum and the length has to
// cover kBtnLimitCount. A name plus "_LIMIT_1" is the key under which the button's lock is saved.
constexpr const char* kButtonNames[] = {"Recruing", "DoubleAttack", "AutoMerge", "Promete", "LucklyTurn",
                                        "Achievement", "CheckIn", "DoubleAccelerate", "Pepper", "ShanDian"};

class Guides : public testutil::NewGameTest {
protected:
    // A player past the first guide in `league`, with the guides in `done` finished.
    void Settle(int league, std::initializer_list<GuideIndex> done) {
        prefs().SetInt("league", league);
        prefs().SetInt("maxLeague", league);
        prefs().SetInt("FirstBuy_GUIDE_1", 1);
        for (GuideIndex g : done) prefs().SetInt(bulwark::GuideDoneKey(g), 1);
        // BuyGuide counts purchases and is over at 2, while the others are flags that are over at
        // 1. A test that wants one of these hints sets its key back to 0 between Settle and Boot.
        for (const char* hint : {"BuyGuide", "MergeGuide", "DragGuide", "TrashGuide", "AutoGuide", "BombGuide"})
            prefs().SetInt(hint, std::string(hint) == "BuyGuide" ? 2 : 1);
    }
    // The list is indexed by the enum's value. The result can be null, so a caller that goes
    // through all the buttons has to check it.
    engine::GameObject* Button(BtnLimitType b) { return guide().btnList[static_cast<std::size_t>(b)].Get(); }
    // guideIndex is -1 while no guide runs; the table rows with an empty name count on GuideName
    // giving an empty string for that.
    [[nodiscard]] std::string Running() { return bulwark::GuideName(static_cast<GuideIndex>(guide().guideIndex)); }
};

TEST_F(Guides, CheckConditionTakesTheFirstRuleThatHolds) {
    struct Row {
        int league;
        std::vector<GuideIndex> done;
        bool pepper, shandian, doubleattack, fullBar;
        const char* starts;
    };
    // Neighbouring rows differ in little, to show what decides. In league 0 a full bar turns no
    // guide into FirstBossComming. In league 1 the double attack flag gives Promote first, and
    // DoubleAttack once Promote is done. A flag counts only in its own league: pepper starts Skill
    // in league 2 and nothing in league 3. In league 4 all the conditions together start nothing,
    // even with no guide finished.
    const Row rows[] = {
        {0, {}, false, false, false, false, "FirstBuy"},
        {0, {GuideIndex::FirstBuy}, false, false, false, false, ""},
        {0, {GuideIndex::FirstBuy}, false, false, false, true, "FirstBossComming"},
        {0, {GuideIndex::FirstBuy, GuideIndex::FirstBossComming}, false, false, false, true, ""},
        {1, {GuideIndex::FirstBuy}, false, false, true, false, "Promote"},
        {1, {GuideIndex::FirstBuy, GuideIndex::Promote}, false, false, false, false, ""},
        {1, {GuideIndex::FirstBuy, GuideIndex::Promote}, false, false, true, false, "DoubleAttack"},
        {2, {GuideIndex::FirstBuy}, false, false, true, false, ""},
        {2, {GuideIndex::FirstBuy}, true, false, false, false, "Skill"},
        {2, {GuideIndex::FirstBuy, GuideIndex::Skill}, true, false, false, false, ""},
        {3, {GuideIndex::FirstBuy}, true, false, false, false, ""},
        {3, {GuideIndex::FirstBuy}, false, true, false, false, "ShanDianSkill"},
        {4, {}, true, true, true, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.league) + " -> " + row.starts);
        // The rows share one fixture, so each wipes the save and boots again; otherwise a guide
        // finished in one row would count in the next.
        prefs().DeleteAll();
        prefs().SetInt("league", row.league);
        // The zeros go in before the row's finished guides. In the other order they would
        // overwrite them, and each row would run as if nothing had been finished.
        for (int i = 0; i < bulwark::kGuideCount; ++i) prefs().SetInt(bulwark::GuideDoneKey(static_cast<GuideIndex>(i)), 0);
        for (GuideIndex g : row.done) prefs().SetInt(bulwark::GuideDoneKey(g), 1);
        prefs().SetInt("BuyGuide", 2);
        prefs().SetInt("MergeGuide", 1);
        Boot();
        auto& g = guide();
        if (g.IsGuideRunning()) {
            // The scene's start asks too: the first guide and the upgrade guide need no condition.
            EXPECT_EQ(Running(), row.starts);
            // Such a row is judged by the scene's start alone; its flags and its bar are not
            // applied.
            continue;
        }
        auto& bar = *bulwark::Progress::Instance();
        // Set to one end or the other after the boot, so the full-bar condition does not depend on
        // the value the scene came up with.
        bar.value = row.fullBar ? bar.maxValue : 0.0f;
        g.isCondition_pepper = row.pepper;
        g.isCondition_shandian = row.shandian;
        g.isCondition_doubleattack = row.doubleattack;
        g.CheckCondition();
        EXPECT_EQ(Running(), row.starts);
    }
}

TEST_F(Guides, AFreshSaveLocksTheTenButtons) {
    Boot();
    for (int i = 0; i < bulwark::kBtnLimitCount; ++i) {
        SCOPED_TRACE(kButtonNames[i]);
        // The default of -1 tells a lock that was saved as 0 from a key that was not written; with
        // a default of 0 both would pass.
        EXPECT_EQ(prefs().GetInt(std::string(kButtonNames[i]) + "_LIMIT_1", -1), 0);
        engine::GameObject* button = Button(static_cast<BtnLimitType>(i));
        if (!button) continue;  // a button whose screen is not built yet
        if (auto* b = button->GetComponent<engine::Button>()) EXPECT_FALSE(b->IsEnabled()) << "inert";
        // The locked look splits by index: 0 to 3 (Recruing to Promete) stay visible at half tint,
        // 4 to 9 (LucklyTurn to ShanDian) have an alpha of 0.
        if (auto* image = button->GetComponent<engine::Image>()) {
            if (i <= 3)
                EXPECT_FLOAT_EQ(image->color.r, 0.5f) << "greyed";
            else
                EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "invisible";
        }
    }
    // These two are switched off as whole objects too, so an unlock has to activate them besides
    // giving their colours back.
    EXPECT_FALSE(Button(BtnLimitType::Pepper)->IsActiveSelf());
    EXPECT_FALSE(Button(BtnLimitType::ShanDian)->IsActiveSelf());
    // A locked recruit button does not open the shop.
    guide().mask_big->SetActive(false);
    // With mask_big switched off, the mask cannot be what takes the tap, so a shop that stays
    // closed is down to the lock.
    ASSERT_TRUE(driver.Tap("Canvas/Bottombar/recruitBtn"));
    driver.RunFrames(3);
    EXPECT_FALSE(bulwark::ShootShop3D::Instance()->shop->IsActiveSelf());
}

// The art carries its colours in its tints (the pepper's dark cooldown veil, the coloured
// faces): an unlock gives every graphic its own colour back, not plain white.
TEST_F(Guides, UnlockingGivesEachGraphicItsOwnColourBack) {
    Boot();
    for (BtnLimitType type : {BtnLimitType::Pepper, BtnLimitType::DoubleAccelerate, BtnLimitType::Recruing}) {
        SCOPED_TRACE(static_cast<int>(type));
        engine::GameObject* button = Button(type);
        ASSERT_NE(button, nullptr);
        bulwark::GuideController::SetValue(static_cast<int>(type), 1);
        driver.RunFrames(1);
        // Counts graphics that are not plain white. If all the kept colours were white, the
        // comparison below would also pass for an unlock that simply painted everything white.
        int tinted = 0;
        for (auto* image : button->GetComponentsInChildren<engine::Image>(true)) {
            // The colour kept for this graphic. One with no LockColours, or with no image colour
            // in it, has nothing to be compared with and is skipped.
            auto* own = image->GetGameObject()->GetComponent<bulwark::LockColours>();
            if (!own || !own->hasImage) continue;
            EXPECT_EQ(image->color, own->image) << image->GetGameObject()->GetName();
            tinted += image->color != glm::vec4(1.0f);
        }
        if (type == BtnLimitType::Pepper) EXPECT_GT(tinted, 0) << "the pepper's veil and face are tinted";
    }
}

// The spotlight fades in each time it shows; shown again before a fade has ended, it still
// ends at its own darkness (it stayed invisible for good).
TEST_F(Guides, TheSpotlightShownAgainMidFadeEndsAtItsOwnDarkness) {
    Boot();
    engine::GameObject* spot = driver.Find("Canvas/GuideManager/guide");
    ASSERT_NE(spot, nullptr);
    auto* mask = spot->GetComponent<bulwark::Guide>();
    // Off and on again starts a fade at a known moment, whatever state the boot left the spotlight
    // in.
    spot->SetActive(false);
    spot->SetActive(true);
    driver.RunSeconds(0.6);
    // The darkness after an undisturbed fade is the reference for the rest. The bound of 0.3 keeps
    // a spotlight that is still nearly invisible from becoming that reference.
    const float own = mask->color.a;
    ASSERT_GT(own, 0.3f);
    // Three interruptions in a row: a fade that took its goal from the current alpha would end
    // lower each time.
    for (int i = 0; i < 3; ++i) {
        spot->SetActive(false);
        spot->SetActive(true);
        driver.RunFrames(3);  // cut short
    }
    // Shows that the last fade really was caught midway; without this the final check could pass
    // on fades that had already ended.
    EXPECT_LT(mask->color.a, own) << "fading in";
    driver.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(mask->color.a, own);
}

TEST_F(Guides, TheUpgradeGuideUnlocksItsButtonsAndWalksThroughTheShop) {
    Settle(1, {});
    prefs().SetString("Gold", "100");  // below the first discount's price
    Boot();
    // The same flag can start DoubleAttack, but Promote is not finished yet and goes first.
    guide().isCondition_doubleattack = true;
    guide().CheckCondition();
    ASSERT_EQ(Running(), "Promote");
    EXPECT_EQ(prefs().GetInt("Recruing_LIMIT_1"), 1);
    EXPECT_EQ(prefs().GetInt("Promete_LIMIT_1"), 1);
    EXPECT_TRUE(GuideController::IsGuide(GuideIndex::Promote)) << "recorded at its first step";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Button(BtnLimitType::Recruing)->GetComponent<engine::Image>()->color.r, 1.0f);
    TapPanel();
    // The guide shows a clone of the button under Grids, so the tap goes to the clone's name and
    // not to the button in the bottom bar.
    const std::string copy = "Canvas/GuideController/Grids/" + Button(BtnLimitType::Promete)->GetName() + "(Clone)";
    ASSERT_TRUE(Shown(copy));
    ASSERT_TRUE(driver.Tap(copy));
    driver.RunSeconds(0.6);  // the shop opens and its tween's end goes on
    EXPECT_EQ(guide().step, 3);
    auto& grids = *guide().Grids->GetTransform();
    ASSERT_EQ(grids.GetChildCount(), 1u) << "the first discount button's copy";
    // Read just before the press, so the check after it is about this purchase alone and not about
    // the starting gold.
    const float before = bulwark::Gold::ReadBalance();
    grids.GetChild(0)->GetGameObject()->GetComponent<engine::Button>()->Press();
    driver.RunFrames(2);
    // Below the price the purchase is refused (the balance never goes negative) and the guide
    // still ends: no dead end.
    EXPECT_EQ(prefs().GetInt("downLevel", 1), 1);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), before);
    EXPECT_EQ(guide().guideIndex, -1);
    // The copy goes with the guide; one left behind would still be on screen with no guide to
    // answer it.
    EXPECT_EQ(grids.GetChildCount(), 0u);
}

TEST_F(Guides, TheSpeedUpGuideUnlocksThreeButtonsAndRecordsAtTheFreeButton) {
    Settle(1, {GuideIndex::Promote});
    Boot();
    guide().isCondition_doubleattack = true;
    guide().CheckCondition();
    ASSERT_EQ(Running(), "DoubleAttack");
    for (const char* b : {"DoubleAttack_LIMIT_1", "AutoMerge_LIMIT_1", "DoubleAccelerate_LIMIT_1"})
        EXPECT_EQ(prefs().GetInt(b), 1) << b;
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // This guide shows its copy at once, with no panel to tap first, so opening the pop lands on
    // step 2 where the upgrade guide is at step 3.
    const std::string copy = "Canvas/GuideController/Grids/" + Button(BtnLimitType::DoubleAttack)->GetName() + "(Clone)";
    ASSERT_TRUE(Shown(copy));
    ASSERT_TRUE(driver.Tap(copy));
    driver.RunSeconds(0.6);
    EXPECT_EQ(guide().step, 2) << "the pop's show goes on";
    EXPECT_TRUE(GuideController::IsGuide(GuideIndex::DoubleAttack));
}

TEST_F(Guides, ThePepperAndLightningGuidesLiftTheirButtonsAndPutThemBack) {
    Settle(2, {GuideIndex::Promote, GuideIndex::DoubleAttack});
    Boot();
    // Taken before the guide starts, while the button still hangs there; the last part of the test
    // compares its parent with this one.
    engine::Transform* home = guide().pepperParent->GetTransform();
    guide().isCondition_pepper = true;
    guide().CheckCondition();
    ASSERT_EQ(Running(), "Skill");
    EXPECT_TRUE(Button(BtnLimitType::Pepper)->IsActiveSelf()) << "unlocked and shown";
    TapPanel();
    // Here the real button moves under Grids, not a copy, so the guide has to put it back when it
    // goes on.
    EXPECT_EQ(Button(BtnLimitType::Pepper)->GetTransform()->GetParent(), guide().Grids->GetTransform());
    EXPECT_TRUE(Shown("Canvas/GuideController/mask_pepper"));
    EXPECT_TRUE(GuideController::IsGuide(GuideIndex::Skill));
    // Moves the guide on directly; no bomb is thrown in this test.
    guide().NextStep();  // a bomb dropped on the field
    EXPECT_EQ(Button(BtnLimitType::Pepper)->GetTransform()->GetParent(), home);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(guide().guideIndex, -1);
}

// The lightning button sits in the side menu: the guide's finger points at it there, and the
// sweep's end brings the last panel.
TEST_F(Guides, TheLightningGuidePointsAtItsButtonAndEndsAfterTheSweep) {
    Settle(3, {GuideIndex::Promote, GuideIndex::DoubleAttack, GuideIndex::Skill});
    Boot();
    guide().isCondition_shandian = true;
    guide().CheckCondition();
    ASSERT_EQ(Running(), "ShanDianSkill");
    TapPanel();
    engine::GameObject* lightning = Button(BtnLimitType::ShanDian);
    ASSERT_EQ(lightning->GetTransform()->GetParent(), guide().Grids->GetTransform());
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the rectangle on
    // screen.
    auto centre = [](engine::GameObject* go) {
        const auto c = go->GetComponent<engine::RectTransform>()->GetScreenCorners();
        return 0.5f * (c[0] + c[2]);
    };
    engine::GameObject* finger = guide().clickFinger.Get();
    ASSERT_TRUE(finger->IsActiveSelf());
    // A distance and not equality, since the finger's rectangle need not be centred on the button
    // it points at.
    EXPECT_LT(glm::distance(centre(finger), centre(lightning)), 80.0f) << "the finger is on the lightning button";
    lightning->GetComponent<engine::Button>()->Press();
    // Time runs again as soon as the press returns, before any frame, so the 8 seconds below play
    // at normal speed.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    driver.RunSeconds(8.0);
    EXPECT_EQ(guide().StepKey(), "guide_6_3") << "the sweep's end goes on";
    EXPECT_TRUE(Shown("Canvas/GuideController/mask_big"));
    TapPanel();
    EXPECT_EQ(guide().guideIndex, -1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(Guides, ClosingTheAchievementsPageFirstFliesItsButtonIn) {
    Settle(1, {GuideIndex::Promote, GuideIndex::DoubleAttack});
    Boot();
    auto& top = *bulwark::MainTop::Instance();
    ASSERT_EQ(GuideController::GetValue(BtnLimitType::Achievement), 0);
    // Whatever its name suggests, the call unlocks the Achievement button: its value goes from 0
    // to 1 across it.
    top.UnlockCheckInPop();
    EXPECT_EQ(GuideController::GetValue(BtnLimitType::Achievement), 1);
    const std::string fly = "Canvas/GuideController/Grids/" + Button(BtnLimitType::Achievement)->GetName() + "_flyIn";
    engine::GameObject* copy = driver.Find(fly);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetTransform()->GetLocalScale().x, 2.0f);
    EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), glm::vec3(0.0f)) << "from the centre";
    engine::Time::SetTimeScale(0.0f);  // the fly-in runs on real time
    // The three samples fall at 0.2, 0.8 and 1.3 s after the unlock: the copy is still at scale 2,
    // then somewhere between 2 and 1, then gone.
    driver.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(copy->GetTransform()->GetLocalScale().x, 2.0f) << "still at 0.2 s";
    driver.RunSeconds(0.6);
    EXPECT_LT(copy->GetTransform()->GetLocalScale().x, 2.0f);
    EXPECT_GT(copy->GetTransform()->GetLocalScale().x, 1.0f);
    driver.RunSeconds(0.5);
    EXPECT_EQ(driver.Find(fly), nullptr) << "gone at 1.2 s";
    engine::Time::SetTimeScale(1.0f);
    // The button is already unlocked, so a second call must not make another copy.
    top.UnlockCheckInPop();
    EXPECT_EQ(driver.Find(fly), nullptr) << "never again";
}

TEST_F(Guides, TheSpotlightFollowsItsTargetAndFiltersTaps) {
    Settle(1, {GuideIndex::Promote, GuideIndex::DoubleAttack});
    Boot();
    // Drives the spotlight by itself, with no hint running, so that only this test gives it a
    // target.
    auto& spot = *hints().guideInstance.Get();
    spot.GetGameObject()->SetActive(true);
    driver.RunFrames(2);
    EXPECT_FALSE(spot.hasHole) << "no target: all covered";
    EXPECT_TRUE(spot.OnPopulateMesh().isDefaultQuad);
    // The counter is compared with a reading taken just before, as the boot and earlier frames
    // have already added to it.
    const auto covered = spot.RebuildCount();
    driver.RunFrames(3);
    EXPECT_EQ(spot.RebuildCount(), covered + 3) << "a mask without a target rebuilds every frame";

    auto* target = hints().rectTrash.Get();
    spot.SetTarget(target);
    driver.RunFrames(1);
    // Read one frame after SetTarget, so a rebuild for the new target is not counted against the
    // frames in which it stands still.
    const auto still = spot.RebuildCount();
    driver.RunFrames(5);
    EXPECT_EQ(spot.RebuildCount(), still) << "a target that stands still rebuilds nothing";
    const auto mesh = spot.OnPopulateMesh();
    // 24 indices are eight triangles, enough for a frame of four quads around the hole. Vertex 4
    // is the hole's corner at the smallest x and the largest y, and the first triangle starts
    // there.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.triangles.size(), 24u);
    EXPECT_EQ(mesh.triangles[0], 4);
    EXPECT_FLOAT_EQ(mesh.vertices[4].x, spot._targetMin.x);
    EXPECT_FLOAT_EQ(mesh.vertices[4].y, spot._targetMax.y);

    const glm::vec3 oldMin = spot._targetMin;
    target->SetAnchoredPosition(target->GetAnchoredPosition() + glm::vec2(40.0f, 0.0f));
    driver.RunFrames(1);
    EXPECT_NEAR(spot._targetMin.x, oldMin.x + 40.0f, 1e-3f) << "the hole follows within a frame";
    // Exactly one more than before the move: one change of position costs one rebuild, not one for
    // each later frame.
    EXPECT_EQ(spot.RebuildCount(), still + 1);

    // A tap one pixel inside the target passes; one pixel outside is taken.
    const engine::UiRect screen = target->GetScreenRect();
    // True means that the mask takes the tap, so false inside the hole lets it through to what
    // lies below.
    EXPECT_FALSE(spot.IsRaycastLocationValid({screen.x + 1.0f, screen.y + 1.0f}, nullptr));
    EXPECT_TRUE(spot.IsRaycastLocationValid({screen.x - 1.0f, screen.y + 1.0f}, nullptr));
}

TEST_F(Guides, TheBombHintWaitsForAnUnlockedButtonAndNoGuide) {
    Settle(2, {GuideIndex::Promote, GuideIndex::DoubleAttack});
    // Settle has just marked this hint as finished; 0 makes it due again.
    prefs().SetInt("BombGuide", 0);
    Boot();
    hints().BombGuide();
    EXPECT_FALSE(hints().bombGuiding) << "the pepper button is locked";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    GuideController::SetValue(static_cast<int>(BtnLimitType::Pepper), 1);
    // Setting the index is enough to count as a running guide; no guide is really started, so time
    // still runs and setting -1 undoes it.
    guide().guideIndex = static_cast<int>(GuideIndex::Skill);
    hints().BombGuide();
    EXPECT_FALSE(hints().bombGuiding) << "a guide runs";
    guide().guideIndex = -1;
    hints().BombGuide();
    EXPECT_TRUE(hints().bombGuiding);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    hints().StopBombGuide();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The centre-of-screen test looks through the spotlight.
    auto& app = engine.Get<engine::Application>();
    const glm::vec2 centre{0.5f * static_cast<float>(app.screenWidth), 0.5f * static_cast<float>(app.screenHeight)};
    // Whatever the scene answers at this point without the spotlight is the reference, so the test
    // does not depend on what else lies at the centre.
    const bool bare = bulwark::RaycastDetect::IsPointerOverUIObject(centre);
    hints().guideMask->SetActive(true);
    driver.RunFrames(1);
    EXPECT_EQ(bulwark::RaycastDetect::IsPointerOverUIObject(centre), bare);
}

TEST_F(Guides, TheTrashHintEndsWithItsFortAndLetsItBePressedThroughTheMask) {
    Settle(1, {GuideIndex::Promote, GuideIndex::DoubleAttack});
    prefs().SetInt("TrashGuide", 0);
    // Puts a fort on slot 4, which OccupantOf(4) then hands back.
    Boot({{4, 1}});
    engine::GameObject* fort = board().OccupantOf(4);
    ASSERT_NE(fort, nullptr);
    // Tells the hint which fort it is about, so it comes before TrashGuide.
    hints().trashStart = fort;
    hints().TrashGuide();
    EXPECT_TRUE(hints().trashGuiding);
    driver.RunFrames(2);
    const glm::vec2 seen = ScreenOfSlot(4);
    EXPECT_FALSE(hints().guideInstance->IsRaycastLocationValid(seen, nullptr)) << "the hinted fort is pressed through";
    // The fort is destroyed outright, not dragged to the trash: its disappearance alone has to end
    // the hint and save it as done.
    engine::Engine::Current()->Destroy(fort);
    driver.RunSeconds(1.0);
    EXPECT_EQ(prefs().GetInt("TrashGuide"), 1);
    EXPECT_FALSE(hints().trashGuiding) << "the hint ends with its finger";
    EXPECT_FALSE(Shown("Canvas/GuideManager/guide"));
}

}  // namespace
