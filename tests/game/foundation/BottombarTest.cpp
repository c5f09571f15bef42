/*
 * Boots the main scene, presses the buttons of the bottom bar and reads the outcome from the shop
 * page, the pop count, the time scale, the haptic counts and the preferences. An opened pop raises
 * the pop count by one, and a count above zero blocks further presses, so the tests set that count
 * by hand to imitate an open pop. The table tests boot the scene again for each row before they
 * set its pop or hint, since the instances they touch belong to the booted scene.
 */
#include "engine/core/Time.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopChange.h"
#include "game/foundation/Bottombar.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/UIText.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using bulwark::Bottombar;
using bulwark::Gold;
using bulwark::GuideManager;
using bulwark::ShootShop3D;
using bulwark::ShopChange;

namespace {

class BottomBar : public testutil::MainSceneTest {
protected:
    // Dereferences the instance at once, so Boot() has to come first; the same holds for the
    // helpers below.
    Bottombar& bar() { return *Bottombar::Instance(); }
    std::string Title() { return ShopChange::Instance()->shopTitle->key; }
    // Takes the tab from the JSON description that the shop writes of itself; the tests meet the
    // values "fort" and "other".
    std::string Tab() {
        nlohmann::json out;
        ShopChange::Instance()->Describe(out);
        return out["tab"];
    }
    bool PageOpen() { return ShootShop3D::Instance()->shop->IsActiveSelf(); }
};

// Flags that block both shop buttons, and the auto-merge button too except for its own
// automergeGuiding. accelerateGuiding is left out because it blocks recruit but lets upgrade and
// auto-merge through, so it has separate rows in the tables.
bool GuideManager::*const kHints[] = {
    &GuideManager::buyGuiding,       &GuideManager::mergeGuiding,     &GuideManager::trashGuiding,
    &GuideManager::aimGuiding,       &GuideManager::speedupGuiding,   &GuideManager::ufoGuiding,
    &GuideManager::automergeGuiding, &GuideManager::challengeGuiding, &GuideManager::turntableGuiding,
    &GuideManager::rankupGuiding,    &GuideManager::bankGuiding,      &GuideManager::battleGuiding,
};

}  // namespace

TEST_F(BottomBar, EachPressOpensThePageOnItsTabUnlessAPopOrAHintBlocksIt) {
    struct Case {
        const char* name;
        bool popOpen;
        bool GuideManager::*hint;  // null: none
        bool upgrade;              // the upgrade button, else the recruit button
        bool opens;
        const char* title;  // the page's title afterwards
        const char* tab;
    };
    // A blocked press still switches the tab: recruit starts from the other tab and ends on "fort"
    // even under a pop. What the block withholds is the page, the pop, the pause and the haptic.
    // For recruit the title tells the two apart, "Recruit" when the page opens and "Shop" when it
    // does not.
    std::vector<Case> cases = {
        {"recruit", false, nullptr, false, true, "Recruit", "fort"},
        {"upgrade", false, nullptr, true, true, "SpecialUpgrade", "other"},
        {"recruit under a pop", true, nullptr, false, false, "Shop", "fort"},
        {"upgrade under a pop", true, nullptr, true, false, "SpecialUpgrade", "other"},
        {"recruit during the accelerate hint", false, &GuideManager::accelerateGuiding, false, false, "Shop", "fort"},
        {"upgrade during the accelerate hint", false, &GuideManager::accelerateGuiding, true, true, "SpecialUpgrade", "other"},
    };
    for (auto hint : kHints) {
        cases.push_back({"recruit during a hint", false, hint, false, false, "Shop", "fort"});
        cases.push_back({"upgrade during a hint", false, hint, true, false, "SpecialUpgrade", "other"});
    }
    // Hint rows share their names, so the running number identifies a failure: 0 to 5 are the
    // fixed rows, 6 is recruit during buyGuiding and 7 is upgrade during the same hint.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(index++));
        Boot();
        // The other tab first, so that the press's tab shows.
        c.upgrade ? ShopChange::Instance()->OnFortBtn() : ShopChange::Instance()->OnOtherBtn();
        if (c.popOpen) Gold::SetPopCount(1);
        if (c.hint) GuideManager::Instance()->*c.hint = true;
        // The haptic count keeps growing over the rows, so the value before the tap is kept and
        // the difference is compared.
        const int haptics = bulwark::MultiHaptic::GetCounts().medium;
        driver.Tap(c.upgrade ? "Canvas/Bottombar/upgradeBtn" : "Canvas/Bottombar/recruitBtn");
        EXPECT_EQ(PageOpen(), c.opens);
        // The condition groups as (popOpen or opens) ? 1 : 0. The sum never reaches 2, because a
        // pop that is already open stops the press from adding its own.
        EXPECT_EQ(Gold::PopCount(), c.popOpen || c.opens ? 1 : 0);
        EXPECT_EQ(engine::Time::TimeScale(), c.opens ? 0.0f : 1.0f);
        EXPECT_EQ(bulwark::MultiHaptic::GetCounts().medium - haptics, c.opens ? 1 : 0);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Tab(), c.tab);
        // Both are static state, put back by hand so that the next row boots with no pop and with
        // time running.
        Gold::SetPopCount(0);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(BottomBar, TheHintShowsWhileAnUpgradeIsAffordable) {
    Boot();
    engine::GameObject* tips = driver.Find("Canvas/Bottombar/Tips");
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->IsActiveSelf()) << "1000 gold affords no step";
    Gold::WriteBalance(27000.0f);
    // Makes the shop look again at what the balance affords after the direct write.
    ShootShop3D::Instance()->Refresh();
    EXPECT_TRUE(tips->IsActiveSelf());
    EXPECT_EQ(bar().Shengji->key, "Upgradeable");
    EXPECT_EQ(bar().Shengji->GetTextComponent()->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // OpenTips sets the hint directly: it disappears although the 27000 gold is still there.
    bar().OpenTips(false);
    EXPECT_FALSE(tips->IsActiveSelf());
}

TEST_F(BottomBar, TheDelayedUpgradeTabWaitsForGameTime) {
    Boot();
    ShopChange::Instance()->OnFortBtn();
    // The tab is unchanged when StartRoutine returns, so the routine waits before it switches; two
    // frames are enough for it to get there.
    bar().StartRoutine(bar().EnumeratorUp());
    EXPECT_EQ(Tab(), "fort");
    driver.RunFrames(2);
    EXPECT_EQ(Tab(), "other");
}

// The auto-merge button: inert (not even a sound) under a pop or a hint; during its own hint
// it ends the hint and opens the pop; the accelerate hint leaves it working.
TEST_F(BottomBar, TheAutoMergeButtonOpensItsPopAndEndsItsOwnHint) {
    struct Case {
        const char* name;
        bool popOpen;
        bool GuideManager::*hint;
        bool opens;
    };
    std::vector<Case> cases = {
        {"free", false, nullptr, true},
        {"under a pop", true, nullptr, false},
        {"during the accelerate hint", false, &GuideManager::accelerateGuiding, true},
        {"during its own hint", false, &GuideManager::automergeGuiding, true},
    };
    // The button's own hint is skipped because its row above expects the opposite result.
    for (auto hint : kHints)
        if (hint != &GuideManager::automergeGuiding) cases.push_back({"during another hint", false, hint, false});
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(index++));
        // Cleared for each row, so that the 1 read after the own-hint row can only have been
        // written during that row.
        prefs().SetInt("AutoGuide", 0);
        Boot();
        if (c.popOpen) Gold::SetPopCount(1);
        if (c.hint) GuideManager::Instance()->*c.hint = true;
        // The own hint is tried with game time stopped, so the button has to work at time scale 0.
        if (c.hint == &GuideManager::automergeGuiding) engine::Time::SetTimeScale(0.0f);
        // Already 1 in the row under a pop, which is why the check below compares the change and
        // not the count.
        const int before = Gold::PopCount();
        ASSERT_TRUE(driver.Tap("Canvas/Bottombar/autoMergeBtn"));
        driver.RunFrames(1);
        EXPECT_EQ(Gold::PopCount() - before, c.opens ? 1 : 0);
        if (c.hint == &GuideManager::automergeGuiding) {
            EXPECT_FALSE(GuideManager::Instance()->automergeGuiding);
            EXPECT_EQ(prefs().GetInt("AutoGuide"), 1);
        }
    }
}
