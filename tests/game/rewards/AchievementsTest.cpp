/*
 * Plays the achievement page of a booted main scene through taps, and checks claims against the
 * stored keys, the balances and the state of the rows. A test first seeds progress, claimed states
 * and step levels in the prefs, then boots, opens the page and taps claim buttons. Seeds have to
 * be in place before the boot, and the stored day has to match the fixture's clock, or the daily
 * tasks start again and their seeds are lost. Row numbers in the scene paths are the same numbers
 * that end the stored keys.
 */
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MainTop.h"
#include "game/modes/Battle.h"
#include "game/rewards/AchievementItem.h"
#include "game/rewards/AchievementPage.h"
#include "game/rewards/AchievementSystem.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bulwark::AchievementItem;
using bulwark::AchievementSystem;

constexpr const char* kList = "Canvas/AchievementPage/achievementPop/achieveList/";

/// The task page of a booted main scene, on a fixed local date, opened and claimed by taps.
class AchievementsTest : public testutil::CombatTest {
protected:
    // Runs before the test body, so the clock already stands at this date when a test boots the
    // scene.
    AchievementsTest() {
        double epoch = 0.0;
        engine::Time::ParseLocal("2025-06-15T12:00:00", epoch);
        engine.GetClock().SetWallClock(epoch);
    }
    // The constructor's date as year * 10000 + month * 100 + day: 2025-06-15 gives 20250615. The
    // two have to be changed together.
    static constexpr int kToday = 20250615;

    void OpenPage() {
        ASSERT_TRUE(driver.Tap("Canvas/MainTop/achieveBtn"));
        driver.RunSeconds(0.5);
        ASSERT_EQ(bulwark::MainTop::Instance()->AchieveState(), bulwark::MainTop::PageState::Open);
    }
    std::string Button(int row) { return std::string(kList) + "achieveItem" + std::to_string(row) + "/bigBG/getBtn"; }
    // Null when the row's object is not found or carries no AchievementItem.
    AchievementItem* Row(int row) {
        engine::GameObject* go = engine.Find(std::string(kList) + "achieveItem" + std::to_string(row));
        return go ? go->GetComponent<AchievementItem>() : nullptr;
    }
    // A row that cannot be found counts as hidden too, so false alone does not tell the two apart.
    [[nodiscard]] bool Shown(int row) {
        AchievementItem* item = Row(row);
        return item && item->GetGameObject()->IsActiveSelf();
    }
    // The name is compared as well, so an active image on another object does not pass for the
    // dot.
    [[nodiscard]] bool RedDot() {
        const engine::Image* dot = bulwark::Battle::Instance()->sp.Get();
        return dot && dot->GetGameObject()->IsActiveSelf() && dot->GetGameObject()->GetName() == "redDot";
    }
};

}  // namespace

TEST_F(AchievementsTest, TheKillTaskShowsTheLifetimeKillCount) {
    prefs().SetInt("AchieveSaveDay", kToday);
    prefs().SetInt("deadZombieCount", 41);
    BootQuiet();
    // One kill takes the seeded 41 to 42. CurTaskNum1 was not seeded, so adding one would leave 1
    // there instead of 42.
    Spawn({0.0f, 0.0f, -40.0f}, 1.0f)->SecendKill();
    EXPECT_EQ(bulwark::DataManager::Instance()->deadZombieCount, 42);
    EXPECT_EQ(prefs().GetInt("CurTaskNum1"), 42) << "the kill task takes the count, it does not add one";
    AchievementSystem::AddCurTaskNum(0, 1);
    AchievementSystem::AddCurTaskNum(0, 1);
    EXPECT_EQ(prefs().GetInt("CurTaskNum0"), 2) << "the video task adds";
    AchievementSystem::AddCurTaskNum(99, 1);
    EXPECT_FALSE(prefs().HasKey("CurTaskNum99")) << "an unknown row is ignored";
    OpenPage();
    EXPECT_EQ(Row(1)->slidetext->text, "42/1000");
    EXPECT_EQ(Row(0)->slidetext->text, "2/3");
    EXPECT_EQ(Row(0)->buyState, bulwark::BuyBtnState::CantGet);
    EXPECT_FALSE(Row(0)->getBtn->IsInteractable());
}

TEST_F(AchievementsTest, ADailyTaskAndAnAchievementStepAreClaimedByTapsWithTheirKeys) {
    prefs().SetInt("AchieveSaveDay", kToday);
    prefs().SetInt("CurTaskNum0", 3);  // three videos: claimable, 20 diamonds
    prefs().SetInt("CurTaskNum2", 5);  // five level-4 forts: steps at 1, 5, 10 paying 10, 20, 30
    BootQuiet();
    EXPECT_TRUE(RedDot());
    OpenPage();
    ASSERT_EQ(AchievementSystem::achieveDatas().size(), 8u);
    const int diamonds = bulwark::Diamond::ReadBalance();

    ASSERT_TRUE(driver.Tap(Button(0)));
    driver.RunSeconds(0.2);
    EXPECT_EQ(bulwark::Diamond::ReadBalance(), diamonds + 20);
    EXPECT_EQ(prefs().GetInt("AchieveSaveState0"), 1);
    EXPECT_FALSE(Shown(0)) << "a claimed daily task hides its row";
    EXPECT_TRUE(RedDot()) << "the achievement can still be claimed";

    // Progress stays at 5 throughout. The first claim pays the step at 1, and the next step needs
    // 5, so the bar reads 5/5 and can be claimed. The second claim pays that one, and the next
    // needs 10, so 5/10 cannot.
    struct Step {
        int diamonds;    ///< paid by this claim
        int level;       ///< "AchieveSaveBtnLevel2" after it
        const char* bar; ///< the row's bar after it
        bool claimable;  ///< the next step can be claimed
    };
    const Step steps[] = {{10, 1, "5/5", true}, {20, 2, "5/10", false}};
    // Starts from the 20 diamonds the daily task has just paid.
    int paid = diamonds + 20;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        ASSERT_TRUE(driver.Tap(Button(2)));
        driver.RunSeconds(1.4);  // the row slides out and back
        paid += s.diamonds;
        EXPECT_EQ(bulwark::Diamond::ReadBalance(), paid);
        EXPECT_EQ(prefs().GetInt("AchieveSaveBtnLevel2"), s.level);
        EXPECT_EQ(Row(2)->slidetext->text, s.bar);
        EXPECT_EQ(Row(2)->getBtn->IsInteractable(), s.claimable);
    }
    // The tap's own result is not asserted; the balance has to stay at 20 + 10 + 20 = 50 above the
    // start.
    driver.Tap(Button(2));
    driver.RunSeconds(0.2);
    EXPECT_EQ(bulwark::Diamond::ReadBalance(), paid) << "a disabled claim button pays nothing";
    EXPECT_FALSE(RedDot()) << "nothing is left to claim";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AchievementsTest, TheLastStepHidesTheRowAndAGoldTaskPaysGold) {
    prefs().SetInt("AchieveSaveDay", kToday);
    prefs().SetInt("CurTaskNum3", 12);
    prefs().SetInt("AchieveSaveBtnLevel3", 2);  // the last of three steps
    // Exactly the kill task's target of 1000, which makes row 1 claimable.
    prefs().SetInt("deadZombieCount", 1000);
    BootQuiet();
    OpenPage();
    const float gold = bulwark::Gold::ReadBalance();
    ASSERT_TRUE(driver.Tap(Button(3)));
    ASSERT_TRUE(driver.Tap(Button(1)));
    driver.RunSeconds(1.4);
    EXPECT_EQ(prefs().GetInt("AchieveSaveBtnLevel3"), 3);
    EXPECT_FALSE(Shown(3));
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - gold, 5000.0f);
    EXPECT_EQ(prefs().GetInt("AchieveSaveState1"), 1);
    EXPECT_FALSE(Shown(1));
}

TEST_F(AchievementsTest, ANewDayStartsOnlyTheDailyTasksAgain) {
    struct Case {
        const char* name;
        int storedDay;  ///< "AchieveSaveDay" before the start (0: absent)
        bool reset;     ///< the daily tasks start again
    };
    // What counts is that the stored day differs from today, not that it is earlier: 20250616
    // resets just as 20250614 does.
    const Case cases[] = {
        {"same day", kToday, false},
        {"yesterday", 20250614, true},
        {"the same day a year before", 20240615, true},
        {"a day ahead (clock set back)", 20250616, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wipe also removes any tutorial progress, so that is settled again before the next
        // boot.
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        prefs().SetInt("AchieveSaveDay", c.storedDay);
        // Rows 0 and 1 are daily tasks and row 2 is an achievement. The seeds are not zero, so a
        // reset shows.
        prefs().SetInt("CurTaskNum0", 2);
        prefs().SetInt("AchieveSaveState1", 1);
        prefs().SetInt("CurTaskNum2", 4);
        prefs().SetInt("AchieveSaveBtnLevel2", 1);
        BootQuiet();
        OpenPage();
        driver.RunFrames(2);
        EXPECT_EQ(prefs().GetInt("AchieveSaveDay"), kToday);
        EXPECT_EQ(prefs().GetInt("CurTaskNum0"), c.reset ? 0 : 2);
        EXPECT_EQ(prefs().GetInt("AchieveSaveState1"), c.reset ? 0 : 1);
        EXPECT_EQ(prefs().GetInt("CurTaskNum2"), 4) << "achievements keep their progress";
        EXPECT_EQ(prefs().GetInt("AchieveSaveBtnLevel2"), 1);
        bulwark::MainTop::Instance()->CloseAchievePage();
        driver.RunSeconds(0.5);
    }
}

TEST_F(AchievementsTest, OutOfRangeProgressIsClampedWithALogLine) {
    prefs().SetInt("AchieveSaveDay", kToday);
    prefs().SetInt("AchieveSaveBtnLevel4", 9);
    prefs().SetInt("AchieveSaveState0", 5);
    BootQuiet();
    OpenPage();
    // The clamp applies to the value as read; the stored 9 stays.
    EXPECT_EQ(prefs().GetInt("AchieveSaveBtnLevel4"), 9) << "the store is read, not rewritten";
    EXPECT_FALSE(Row(4)->getBtn->IsInteractable()) << "a row past its last step has nothing to claim";
    // A stored 5 does not hide the row, while a stored 1, a claimed task, does.
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(warnings.empty());
}
