/*
 * Plays the main screen through taps and checks the texts and panels together with two pieces of
 * shared state, the pop count in Gold and the engine's time scale. Saved values are written before
 * Boot(), so that the screen starts from them. Tables of cases either share one boot and must
 * bring the count back to 0 between cases, or clear the saved data and boot again for each case.
 * The waits between presses decide whether a press lands during a tween or after it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Text.h"
#include "game/board/ShopManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/Menu.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/Topbar.h"
#include "game/combat/LaserCleaner.h"
#include "game/progression/ShanDianSkillPop.h"
#include "game/rewards/AchievementSystem.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::Gold;
using bulwark::MainTop;
using bulwark::Menu;
using bulwark::Menu3D;
using bulwark::RecorderKey;

namespace {

// These three controls are children of the panel whose x PanelX() reads, so they move along with
// it when the menu slides.
constexpr const char* kMenuButton = "Canvas/Menu/menuHolder/menu/menuBtn";
constexpr const char* kMenuClose = "Canvas/Menu/menuHolder/menu/closeBtn";
constexpr const char* kLightning = "Canvas/Menu/menuHolder/menu/shanDianBtn";

/// The main screen through the real input routing: a tap presses where the control is drawn.
class MainShell : public testutil::MainSceneTest {
protected:
    // Installed in the constructor, so the route is in place before a test body first boots the
    // scene.
    MainShell() { engine::InstallPointerRoute(driver, engine); }

    // These accessors look the instance up on each call instead of keeping it, because some tests
    // boot the scene several times. They dereference it at once, so Boot() has to come first.
    Menu& menu() { return *Menu::Instance(); }
    MainTop& top() { return *MainTop::Instance(); }
    Menu3D& info() { return *Menu3D::Instance(); }
    [[nodiscard]] float PanelX() { return engine.Find("Canvas/Menu/menuHolder/menu")->GetTransform()->GetLocalPosition().x; }

    // Makes the host answer a video as skipped. Nothing here switches it back, so within one test
    // the cases that need a watched video must run before it is called; in the charge table the
    // skipped case is the last row.
    void SkipVideos() {
        engine.Get<engine::Application>().isEditor = false;
        bulwark::sdk::DesktopHostSettings settings;
        settings.adAnswer = bulwark::sdk::AdAnswer::Skip;
        engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    }
};

// One press of a sequence: what is pressed, then how long the game runs before the next.
struct Press {
    // The first two are real taps on the buttons. HintClose calls CloseMenu() directly, the way in
    // that needs no button under the finger.
    enum What { MenuButton, CloseButton, HintClose } what;
    // In seconds. A value of 0.05 puts the next press inside the 0.2 s slide, while 0.5 lets the
    // slide finish.
    double after;
};

struct MenuCase {
    const char* name;
    std::vector<Press> presses;
    bool open;  ///< the state last asked for
};

}  // namespace

// However the side menu is pressed, even during its 0.2 s slide, it ends in the state last
// asked for and counts exactly once while open or opening; it never pauses the game.
TEST_F(MainShell, TheSideMenuEndsAsLastAskedAndCountsOnceWhileOpen) {
    // Each press turns the wanted state round, even in mid-slide. With three presses while
    // sliding, the menu is wanted open at 0 s, closed at 0.05 s and open again at 0.1 s, and the
    // last wait of 0.5 s lets it settle open.
    const std::vector<MenuCase> cases = {
        {"open", {{Press::MenuButton, 0.5}}, true},
        {"open then close", {{Press::MenuButton, 0.5}, {Press::CloseButton, 0.5}}, false},
        {"open then the menu button", {{Press::MenuButton, 0.5}, {Press::MenuButton, 0.5}}, false},
        {"pressed again while opening", {{Press::MenuButton, 0.05}, {Press::MenuButton, 0.5}}, false},
        {"three presses while sliding", {{Press::MenuButton, 0.05}, {Press::MenuButton, 0.05}, {Press::MenuButton, 0.5}}, true},
        {"a hint closes it while opening", {{Press::MenuButton, 0.05}, {Press::HintClose, 0.5}}, false},
        {"reopened while closing", {{Press::MenuButton, 0.5}, {Press::CloseButton, 0.05}, {Press::MenuButton, 0.5}}, true},
        {"a hint on a closed menu", {{Press::HintClose, 0.5}}, false},
    };
    Boot();
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Press& p : c.presses) {
            switch (p.what) {
                case Press::MenuButton: ASSERT_TRUE(driver.Tap(kMenuButton)); break;
                case Press::CloseButton: ASSERT_TRUE(driver.Tap(kMenuClose)); break;
                case Press::HintClose: menu().CloseMenu(); break;
            }
            // Checked before any time runs: the count follows the wanted state, not the position
            // of the panel. Were it changed at the end of the slide, a press in mid-slide could
            // count twice or not at all.
            EXPECT_EQ(Gold::PopCount(), menu().IsWantedOpen() ? 1 : 0) << "the count follows the press at once";
            driver.RunSeconds(p.after);
        }
        // The last wait of each row is longer than the slide, so the settled state, the count, the
        // panel's position and the close button must all agree here.
        EXPECT_EQ(menu().state, c.open);
        EXPECT_EQ(Gold::PopCount(), c.open ? 1 : 0);
        EXPECT_FLOAT_EQ(PanelX(), c.open ? Menu::openPos.x : Menu::closePos.x);
        EXPECT_EQ(engine.Find(kMenuClose) != nullptr, c.open) << "the close button only on a fully open menu";
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // The cases share one boot, so a menu left open is closed before the next row. The
        // assertion then ends the test if a count remains, because it would falsify every later
        // row.
        if (menu().IsWantedOpen()) {
            menu().CloseMenu();
            driver.RunSeconds(0.5);
        }
        ASSERT_EQ(Gold::PopCount(), 0);
    }
}

// The player-info and achievement pages pause while open and count once per opening, even
// when their buttons are pressed again while they scale.
TEST_F(MainShell, PagesCountOnceAndIgnoreASecondPressDuringTheirTween) {
    struct PageCase {
        const char* name;
        const char* openButton;
        const char* closeButton;
    };
    const PageCase pages[] = {
        {"player info", "Canvas/MainTop/playerBtn", "Canvas/Menu3D/menu/closeBtn"},
        {"achievements", "Canvas/MainTop/achieveBtn", "Canvas/AchievementPage/achievementPop/closeBtn"},
    };
    Boot();
    for (const PageCase& page : pages) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(driver.Tap(page.openButton));
        EXPECT_EQ(Gold::PopCount(), 1);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        // The time scale is 0 by now, yet the page goes on scaling, so its tween runs on real
        // time. After 0.05 s it is still under way.
        driver.RunSeconds(0.05);
        // Comparing through std::string compares the characters; two const char pointers would
        // compare addresses. The page covers the button that opened it, so the second opening is
        // asked for by a direct call instead of a tap.
        if (page.openButton == std::string("Canvas/MainTop/playerBtn")) info().OpenMenu();  // the button is under the page now
        else top().OpenAchievePage();
        EXPECT_EQ(Gold::PopCount(), 1) << "a second opening during the tween is ignored";
        driver.RunSeconds(0.5);
        ASSERT_TRUE(driver.Tap(page.closeButton));
        driver.RunSeconds(0.02);
        // The result is left unchecked, since the shrinking button may or may not still be hit.
        // What matters is that the count stays at 1 now and drops to 0, not below, once the page
        // has closed.
        driver.Tap(page.closeButton);  // pressed again while the panel shrinks
        EXPECT_EQ(Gold::PopCount(), 1) << "the count goes when the page has closed";
        driver.RunSeconds(0.6);
        EXPECT_EQ(Gold::PopCount(), 0);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // And it opens again, counting once.
        ASSERT_TRUE(driver.Tap(page.openButton));
        driver.RunSeconds(0.5);
        EXPECT_EQ(Gold::PopCount(), 1);
        ASSERT_TRUE(driver.Tap(page.closeButton));
        driver.RunSeconds(0.6);
        EXPECT_EQ(Gold::PopCount(), 0);
    }
}

// Charges: 2 at the first start, the maximum 2 plus the whole part of the extra-charge buff;
// a watched refill video fills every charge, a skipped one leaves them.
TEST_F(MainShell, LightningChargesFollowTheBuffAndTheRefillVideo) {
    struct ChargeCase {
        float buff;
        bool watched;
        const char* before;
        const char* after;
    };
    // The middle row tells the start value from the maximum: a buff of 1.5 adds its whole part 1,
    // so the maximum is 2 + 1 = 3 while the first start still gives 2 charges, "2/3". The watched
    // video then fills up to the new maximum, "3/3", not just back to 2.
    const ChargeCase cases[] = {
        {0.0f, true, "2/2", "2/2"},
        {1.5f, true, "2/3", "3/3"},
        {0.0f, false, "2/2", "0/2"},
    };
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.buff) + (c.watched ? " watched" : " skipped"));
        // The order matters: DeleteAll would also remove whatever was written before it, and the
        // buff must be stored before Boot() for the menu's first text to show it.
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        prefs().SetFloat("PlayerBuffData2", c.buff);
        if (!c.watched) SkipVideos();
        Boot();
        EXPECT_EQ(prefs().GetInt(RecorderKey::ShanDianSkillCount), 2) << "seeded";
        EXPECT_EQ(menu().ShanDianText->text, c.before);
        // Uses up the two seeded charges, so that the next tap finds none and opens the refill pop
        // instead of starting a sweep.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(driver.Tap(kLightning));
            driver.RunSeconds(4.0);  // the sweep ends before the next press
        }
        EXPECT_EQ(menu().shanDianSkillCount, 0);
        ASSERT_TRUE(driver.Tap(kLightning));
        auto* pop = bulwark::ShanDianSkillPop::Instance();
        ASSERT_NE(pop, nullptr);
        EXPECT_TRUE(pop->IsShowing());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        driver.RunSeconds(0.5);
        ASSERT_TRUE(driver.Tap("Canvas/ShanDianSkillPop/child/adBtn"));
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "closing resumes at once";
        driver.RunSeconds(c.watched ? 0.5 : 12.0);
        EXPECT_EQ(menu().ShanDianText->text, c.after);
        // The saved count must agree with the text: 3 after the watched video with a buff of 1.5,
        // and 0 after a skipped one.
        EXPECT_EQ(prefs().GetInt(RecorderKey::ShanDianSkillCount), c.watched ? menu().shanDianSkillMaxCount : 0);
        EXPECT_FALSE(pop->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(Gold::PopCount(), 0) << "the refill pop does not count";
    }
}

// The player-info page shows the highest fort reached and the two bonuses.
TEST_F(MainShell, ThePlayerInfoPageShowsTheHighestFortAndTheBonuses) {
    struct InfoCase {
        int maxFortLv;  ///< 0: absent
        int downLevel, upLevel;
        float rankDiscount, rankAttack, pointAdd;
    };
    // The first row is neutral and leaves the highest fort unsaved. In the second, every source of
    // the bonuses differs from its neutral value, so one left out of a sum would show.
    const InfoCase cases[] = {
        {0, 1, 1, 0.0f, 0.0f, 1.0f},
        {12, 3, 4, 5.0f, 10.0f, 1.25f},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.maxFortLv);
        prefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        if (c.maxFortLv) prefs().SetInt(RecorderKey::maxFortLv, c.maxFortLv);
        prefs().SetInt(RecorderKey::downLevel, c.downLevel);
        prefs().SetInt(RecorderKey::upLevel, c.upLevel);
        prefs().SetFloat(RecorderKey::rankAddition_DISCOUNT, c.rankDiscount);
        prefs().SetFloat(RecorderKey::rankAddition_ATK, c.rankAttack);
        prefs().SetFloat(RecorderKey::pointAdd, c.pointAdd);
        Boot();
        ASSERT_TRUE(driver.Tap("Canvas/MainTop/playerBtn"));
        driver.RunSeconds(0.5);
        // With nothing saved the page is expected to show level 1, so the test falls back to the
        // same value.
        const int level = c.maxFortLv ? c.maxFortLv : 1;
        ASSERT_TRUE(info().mid);
        EXPECT_EQ(info().mid->GetName(), "Fort" + std::to_string(level));
        EXPECT_FLOAT_EQ(info().mid->GetTransform()->GetLocalScale().x, 40.0f);
        const auto& shop = *bulwark::ShopManager::Instance();
        // Levels count from 1 and the shop's tables from 0, so level 12 reads entry 11. The same
        // shift applies to the down and up levels below.
        const auto i = static_cast<std::size_t>(level - 1);
        EXPECT_EQ(info().curAtkTxt->text, bulwark::Conversion::StringUnit(shop.atkNums[i]));
        EXPECT_EQ(info().curRateTxt->text, Menu3D::RateText(shop.rateNums[i]));
        // Rank discounts are already in percent, while the shop holds a price factor. A factor of
        // 0.9, for instance, means (1 - 0.9) * 100 = 10 points off, added to the rank's share.
        const float discount = c.rankDiscount + (1.0f - shop.downAddition[static_cast<std::size_t>(c.downLevel - 1)]) * 100.0f;
        // The attack bonus adds three parts in percent. In the second row the rank gives 10 and
        // the point factor (1.25 - 1) * 100 = 25; the shop's factor for up level 4 adds its own
        // share. The parts are summed, not multiplied.
        const float attack = c.rankAttack + (shop.upAddition[static_cast<std::size_t>(c.upLevel - 1)] - 1.0f) * 100.0f +
                             (c.pointAdd - 1.0f) * 100.0f;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.1f%%", static_cast<double>(discount));
        EXPECT_EQ(info().sale->text, expected);
        std::snprintf(expected, sizeof expected, "%.1f%%", static_cast<double>(attack));
        EXPECT_EQ(info().atk->text, expected);
        // Fixed texts, so the neutral row does not rest on the formulas above: if the first
        // entries of the shop tables were not neutral, the page and the formulas could agree and
        // this would still fail.
        if (!c.maxFortLv) {
            EXPECT_EQ(info().sale->text, "0.0%");
            EXPECT_EQ(info().atk->text, "0.0%");
        }
        ASSERT_TRUE(driver.Tap("Canvas/Menu3D/menu/closeBtn"));
        driver.RunSeconds(1.0);
        EXPECT_FALSE(info().mid) << "the model goes with the page";
    }
}

// The bars: the gold and diamond texts follow the currencies, the "+" buttons are safe
// without a store page, the achievement table is loaded, and the boost entries open their pops.
TEST_F(MainShell, TheBarsShowTheBalancesAndTheEntriesOpenTheirPops) {
    // The diamond bar takes its balance from the key called star, which therefore has to be set
    // before Boot().
    prefs().SetInt(RecorderKey::star, 1234);
    Boot();
    auto& bar = *bulwark::Topbar::Instance();
    EXPECT_EQ(bar.curGoldTxt->text, "1,000");
    EXPECT_EQ(bar.curDiamondTxt->text, "1,234");
    // The text is read again with no frame in between, so the bar must follow the currency at
    // once: 1,000 + 5,000 = 6,000.
    Gold::Instance()->GetGold(5000.0f);
    EXPECT_EQ(bar.curGoldTxt->text, "6,000");
    EXPECT_EQ(bulwark::AchievementSystem::achieveDatas().size(), 8u);
    EXPECT_EQ(bulwark::AchievementSystem::achieveDatas()[4].plantLevel, 11);
    // The taps are expected to open nothing, neither counting nor pausing, which is a fair demand
    // just when no store page is set.
    if (!bar.storePop) {
        ASSERT_TRUE(driver.Tap("Canvas/Topbar/goldBar/addGoldBtn"));
        ASSERT_TRUE(driver.Tap("Canvas/Topbar/diamondBar/addDiamondBtn"));
        EXPECT_EQ(Gold::PopCount(), 0);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }

    struct EntryCase {
        const char* button;
        const char* pop;
        const char* close;
    };
    const EntryCase entries[] = {
        {"Canvas/Menu/menuHolder/menu/speedUpBtn", "Canvas/speedUpPop", "Canvas/speedUpPop/child/closeBtn"},
        {"Canvas/Menu/menuHolder/menu/accelerateBtn", "Canvas/AccelerateMergePopLayer",
         "Canvas/AccelerateMergePopLayer/popTrans/closeBtn"},
    };
    for (const EntryCase& e : entries) {
        SCOPED_TRACE(e.button);
        ASSERT_TRUE(driver.Tap(e.button)) << "reachable on the closed menu's strip";
        EXPECT_EQ(Gold::PopCount(), 1);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        driver.RunSeconds(0.5);
        ASSERT_NE(engine.Find(e.pop), nullptr);
        ASSERT_TRUE(driver.Tap(e.close));
        // A second press while the pop is closing. Its result does not matter, but the count must
        // end at 0 and the time scale at 1 all the same.
        driver.Tap(e.close);
        driver.RunSeconds(0.6);
        EXPECT_EQ(engine.Find(e.pop), nullptr);
        EXPECT_EQ(Gold::PopCount(), 0);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    // With the side menu open the entries refuse: its own count blocks them.
    ASSERT_TRUE(driver.Tap(kMenuButton));
    driver.RunSeconds(0.5);
    // The result of the tap is not checked. The proof is that the count stays at the 1 of the menu
    // itself and that no pop can be found.
    driver.Tap("Canvas/Menu/menuHolder/menu/speedUpBtn");
    EXPECT_EQ(Gold::PopCount(), 1);
    EXPECT_EQ(engine.Find("Canvas/speedUpPop"), nullptr);
}
