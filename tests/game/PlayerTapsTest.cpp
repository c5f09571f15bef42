/*
 * Plays the main scene by finger: each test boots it, taps objects by name or path, lets game time
 * run, then checks page state, the pop count, the time scale, the save and what is drawn. The
 * fixture adds the pointer routing, a search of the UI draw list and a shortcut to a lost barrier.
 * The pop count and the time scale are shared by the pages, so tests that open one also check that
 * closing it brings them back to 0 and 1. Objects of the scene are fetched after the boot, and
 * animated pages get time to run before they are judged.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/HpSlider.h"
#include "engine/platform/Application.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/Menu.h"
#include "game/foundation/Menu3D.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/UIText.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/Progress.h"
#include "tests/common/ProgressRoom.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cctype>
#include <regex>
#include <set>
#include <string>

using bulwark::BossChallenge;
using bulwark::ShootShop3D;

namespace {

/// The main scene driven through the real input routing: a tap presses the screen where
/// the object is drawn, so only what a player can see and touch reacts.
class PlayerTaps : public testutil::CombatTest {
protected:
    // Installed in the constructor, so the route is in place before a test boots the scene or taps
    // anything.
    PlayerTaps() { engine::InstallPointerRoute(driver, engine); }

    // This accessor and the next dereference the instance unchecked, so call them only once the
    // scene is booted.
    BossChallenge& challenge() { return *BossChallenge::Instance(); }
    bulwark::Progress& progress() { return *bulwark::Progress::Instance(); }

    /// True when some visible graphic of `go` or of its children is in the UI draw list.
    [[nodiscard]] bool IsDrawn(engine::GameObject* go) {
        // Works from the graphics upward: each visible item that is not fully transparent climbs
        // its parents until it meets `go`, so a page counts as drawn when a single descendant is.
        // Only the UI draw list is searched; the boss's health bar is made of sprites and is
        // counted in its own test instead.
        for (const engine::UiDrawItem& item : engine.Get<engine::UiSystem>().BuildDrawList()) {
            if (!item.visible || item.color.a <= 0.0f) continue;
            for (const engine::Transform* t = item.graphic->GetTransform(); t; t = t->GetParent())
                if (t->GetGameObject() == go) return true;
        }
        return false;
    }

    // Puts an enemy at the barrier and gives it two frames there before the fill drops to 0.005.
    // The fill stays just above zero on purpose: the last bit has to be lost through the game's
    // own update in the next two frames, which then runs its normal failure path. Needs a booted
    // scene.
    void LoseTheBarrier() {
        Spawn({0.0f, 0.0f, -0.01f}, 1000.0f);
        driver.RunFrames(2);
        barrier().fillAmount = 0.005f;
        driver.RunFrames(2);
    }
};

}  // namespace

TEST_F(PlayerTaps, TheShopPageIsLeftByItsBackButtonAndTheGameGoesOn) {
    Boot();
    ShootShop3D& shop = *ShootShop3D::Instance();
    ASSERT_TRUE(driver.Tap("ShootShopShop_Button"));
    driver.RunSeconds(1.0);
    ASSERT_TRUE(shop.shop->IsActiveSelf());
    // The open page holds the game at time scale 0, so the later return to 1 proves that the back
    // button resumed play and did not merely hide the page.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(IsDrawn(shop.shop.Get())) << "the open page is on the screen";
    ASSERT_TRUE(driver.Tap("Canvas/shop/backBtn")) << "the page has a back button a finger can reach";
    driver.RunSeconds(1.0);
    EXPECT_FALSE(shop.shop->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // A count left above zero would mean the page closed without giving back the pop it took on
    // opening.
    EXPECT_EQ(bulwark::Gold::PopCount(), 0);
    ASSERT_TRUE(driver.Tap("ShootShopBuy_Button"));
    driver.RunFrames(2);
    EXPECT_EQ(board().SlotLevel(0), 1) << "the quick buy works again";
}

TEST_F(PlayerTaps, TheBottomUpgradeButtonOpensTheUpgradesWhereAStepIsBought) {
    // Written before the boot, so the scene comes up with this balance. The step bought below
    // costs 46000, which leaves the 54000 expected in the save.
    prefs().SetString("Gold", "100000");
    Boot();
    ShootShop3D& shop = *ShootShop3D::Instance();
    ASSERT_TRUE(driver.Tap("Canvas/Bottombar/upgradeBtn")) << "the bottom row's upgrade button is on the screen";
    driver.RunSeconds(1.0);
    ASSERT_TRUE(shop.shop->IsActiveSelf());
    EXPECT_EQ(bulwark::Gold::PopCount(), 1);
    EXPECT_TRUE(IsDrawn(driver.Find("Canvas/shop/otherView"))) << "on its upgrades tab";
    ASSERT_TRUE(driver.Tap("Canvas/shop/otherView/content/vip2/button")) << "attack step 1";
    EXPECT_EQ(prefs().GetInt("upLevel"), 2);
    EXPECT_EQ(prefs().GetString("Gold"), "54000");
    // Switching tabs must take the upgrades off the screen while the page itself stays open, so
    // the back button is still there to tap next.
    ASSERT_TRUE(driver.Tap("Canvas/shop/fortBtn"));
    EXPECT_FALSE(IsDrawn(driver.Find("Canvas/shop/otherView")));
    ASSERT_TRUE(driver.Tap("Canvas/shop/backBtn"));
    driver.RunSeconds(1.0);
    EXPECT_FALSE(shop.shop->IsActiveSelf());
    EXPECT_EQ(bulwark::Gold::PopCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(driver.Tap("Canvas/Bottombar/recruitBtn"));
    driver.RunSeconds(1.0);
    EXPECT_TRUE(shop.shop->IsActiveSelf()) << "the recruit button opens the page too";
}

TEST_F(PlayerTaps, AfterABossFailureTheRetryButtonShowsItsCountdownAndATapBringsTheBossAgain) {
    BootQuiet();
    // Filling the progress bar to its maximum is what calls the boss; 3.1 seconds later it must be
    // among the generator's zombies.
    progress().UpdateValue(progress().maxValue);
    driver.RunSeconds(3.1);
    bulwark::Zombie* boss = nullptr;
    // The list holds handles that may be empty, so each is resolved and checked before its type is
    // read.
    for (const auto& h : generator().Zombies())
        if (bulwark::Zombie* z = h.Get(); z && z->eType == bulwark::EnemyType::Boss) boss = z;
    ASSERT_NE(boss, nullptr);
    // The boss is set at the spot LoseTheBarrier uses for its enemy, so the barrier falls during a
    // boss fight and the loss counts as a failed challenge rather than an ordinary one.
    boss->GetTransform()->SetPosition({0.0f, 0.0f, -0.01f});
    driver.RunFrames(2);
    barrier().fillAmount = 0.005f;
    driver.RunFrames(2);
    ASSERT_TRUE(challenge().CheckBossChallengeFailed());
    engine::GameObject* button = challenge().challengeBtn.Get();
    ASSERT_TRUE(button->IsActiveInHierarchy());
    EXPECT_TRUE(IsDrawn(button));
    engine::GameObject* counter = challenge().counter.Get();
    ASSERT_TRUE(counter->IsActiveInHierarchy());
    auto* counterText = counter->GetComponent<engine::Text>();
    ASSERT_NE(counterText, nullptr) << "the countdown is written where the player sees it";
    EXPECT_EQ(counterText->text, "00:09");
    // Four seconds off a counter showing 00:09 must leave 00:05. The seven seconds that follow
    // make eleven in all, past the end of the countdown, so the button has to be ready by then.
    driver.RunSeconds(4.0);
    EXPECT_EQ(counterText->text, "00:05");

    driver.RunSeconds(7.0);
    ASSERT_TRUE(challenge().IsChallengeButtonReady());
    ASSERT_TRUE(driver.Tap(testutil::RetryButtonPath()));
    EXPECT_TRUE(challenge().inChallenge) << "a finger on the ready button starts the challenge";
    EXPECT_FALSE(button->IsActiveSelf());
}

TEST_F(PlayerTaps, TheLosePopIsOnTheScreenAndATapClosesItBeforeItsTime) {
    BootQuiet();
    LoseTheBarrier();
    engine::GameObject* pop = challenge().gameFaildPop.Get();
    ASSERT_TRUE(pop->IsActiveSelf());
    EXPECT_TRUE(IsDrawn(pop));
    // Half a second lets the pop settle but is short of its own closing time, so the tap is what
    // closes it.
    driver.RunSeconds(0.5);
    ASSERT_TRUE(driver.Tap("Canvas/BossScreens/gameFaildPop"));
    EXPECT_FALSE(pop->IsActiveSelf());
    EXPECT_FALSE(barrier().gameOver) << "the barrier refills once the pop is gone";
}

// In Chinese no text the player sees keeps an English word: every Latin letter on the
// canvas or on a 3-D label comes through the language table.
TEST_F(PlayerTaps, EveryCaptionIsTranslated) {
    for (auto language : {bulwark::LanguageType::Chinese, bulwark::LanguageType::TrChinese}) {
        // The language is set before the boot so the scene builds its captions in it. The set of
        // translations below depends on the current language too, and is therefore rebuilt on each
        // pass.
        bulwark::LanguageManager::SetLanguage(language);
        Boot();
        std::set<std::string> translations;
        for (const bulwark::LanguageData& d : bulwark::LanguageManager::Records())
            translations.insert(bulwark::LanguageManager::Translate(d.Key));
        std::vector<std::string> untranslated;
        // The developer panels speak the team's English and are not in a player's build.
        auto developerPanel = [](engine::GameObject& go) {
            // Climbs from the object itself to the root, so a text at any depth inside one of
            // these panels is skipped.
            for (engine::Transform* t = go.GetTransform(); t; t = t->GetParent()) {
                const std::string& name = t->GetGameObject()->GetName();
                if (name == "Cheat" || name == "TestOnly" || name == "Panel(Clone)") return true;
            }
            return false;
        };
        // The order of the tests matters. A text with a UIText is judged by its key alone,
        // whatever it shows; the others pass if they equal a translation exactly, are a number, or
        // hold no Latin letter. Offenders are gathered rather than failed at once, so one run
        // names them all.
        auto check = [&](engine::GameObject& go, const std::string& text) {
            if (developerPanel(go)) return;
            if (auto* ui = go.GetComponent<bulwark::UIText>()) {
                if (!bulwark::LanguageManager::CheckLanguage(ui->key)) untranslated.push_back(go.GetName() + ": key " + ui->key);
                return;
            }
            if (translations.count(text)) return;
            // A number in its display form ("14,512K") carries a unit letter, not a word.
            static const std::regex numberForm(R"(^[0-9][0-9,.]*[KMBTPEZY]?$)");
            // One digit must lead and at most one unit letter may end the text: "14,512K" passes,
            // while "12KB" or a lone "K" goes on to the letter test and is reported.
            if (std::regex_match(text, numberForm)) return;
            // The unsigned char parameter is required, since std::isalpha is undefined for the
            // negative values a plain char can give for the bytes of Chinese text.
            if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; }))
                untranslated.push_back(go.GetName() + ": " + text);
        };
        for (engine::GameObject* root : engine.GetScenes().GetActiveScene()->GetRoots()) {
            for (auto* text : root->GetComponentsInChildren<engine::Text>(true)) check(*text->GetGameObject(), text->text);
            for (auto* mesh : root->GetComponentsInChildren<engine::TextMesh>(true)) check(*mesh->GetGameObject(), mesh->text);
        }
        EXPECT_TRUE(untranslated.empty()) << "language " << static_cast<int>(language) << ": "
                                          << ::testing::PrintToString(untranslated);
    }
}

// The boss's health shows over its head while it walks, and follows its hits.
TEST_F(PlayerTaps, TheBossHealthBarIsDrawnOverTheBoss) {
    BootQuiet();
    progress().UpdateValue(progress().maxValue);
    driver.RunSeconds(3.1);
    bulwark::Zombie* boss = nullptr;
    for (const auto& h : generator().Zombies())
        if (bulwark::Zombie* z = h.Get(); z && z->eType == bulwark::EnemyType::Boss) boss = z;
    ASSERT_NE(boss, nullptr);
    // A hit of 40% of full health leaves the boss alive with 0.6 of it, the slider value expected
    // at the end. The two frames after it let the bar take up the new value and position.
    boss->OnHit(boss->maxHp * 0.4f);
    driver.RunFrames(2);
    engine::GameObject* bar = challenge().BossHp.Get();
    ASSERT_TRUE(bar->IsActiveInHierarchy());
    const glm::vec3 head = boss->GetTransform()->GetPosition();
    const glm::vec3 at = bar->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, head.x, 0.01f);
    EXPECT_NEAR(at.z, head.z, 0.01f);
    EXPECT_GT(at.y, head.y + 5.0f) << "above the boss";
    int drawn = 0;
    float fillWidth = 0.0f;
    // The fill's width in the world is its sprite size times its own scale times the accumulated
    // scale of its parents; a bar shrunk by any of these would fail the width check.
    for (auto* sprite : bar->GetComponentsInChildren<engine::SpriteRenderer>()) {
        ++drawn;
        if (sprite->GetGameObject()->GetName() == "slider")
            fillWidth = sprite->size.x * sprite->GetTransform()->GetLocalScale().x * sprite->GetTransform()->GetParent()->GetLossyScale().x;
    }
    EXPECT_GE(drawn, 2) << "a back and a fill are drawn";
    EXPECT_GT(fillWidth, 2.0f) << "wide enough to read over a boss";
    auto* slider = bar->GetTransform()->Find("Slider")->GetGameObject()->GetComponent<bulwark::HpSlider>();
    EXPECT_NEAR(slider->value, 0.6f, 1e-3f);
}

// Every control of the top row, the currency bar and the side menu's strip is drawn where a
// finger reaches it and does what it says; what it opens closes by its own button.
TEST_F(PlayerTaps, TheTopRowTheCurrencyBarAndTheSideMenuAnswerAFinger) {
    BootQuiet();
    struct Control {
        const char* path;
        std::function<bool()> done;  ///< true once the tap did its work
        const char* closePath;       ///< what closes what it opened (null: nothing opened)
    };
    auto& app = engine.Get<engine::Application>();
    // Read before any tap, because the developer button's check compares against this balance plus
    // 1000000; a control placed before it must not change the diamonds.
    const int diamonds = bulwark::Diamond::ReadBalance();
    const std::vector<Control> controls = {
        {"Canvas/MainTop/playerBtn", [] { return bulwark::Menu3D::Instance()->GetState() != bulwark::Menu3D::PageState::Closed; },
         "Canvas/Menu3D/menu/closeBtn"},
        {"Canvas/MainTop/achieveBtn", [] { return bulwark::MainTop::Instance()->AchieveState() != bulwark::MainTop::PageState::Closed; },
         "Canvas/AchievementPage/achievementPop/closeBtn"},
        {"Canvas/MainTop/settingBtn", [] { return engine::Time::TimeScale() == 0.0f; }, "Canvas/settingPage/panel/closeBtn"},
        {"Canvas/MainTop/quitBtn", [&app] { return app.quitRequested; }, nullptr},
        {"Canvas/Topbar/goldBar/addGoldBtn", [] { return bulwark::Gold::PopCount() == 1; }, "Canvas/StorePage/panel/closeBtn"},
        {"Canvas/Topbar/diamondBar/addDiamondBtn", [] { return bulwark::Gold::PopCount() == 1; }, "Canvas/StorePage/panel/closeBtn"},
        {"Canvas/Menu/menuHolder/menu/menuBtn", [] { return bulwark::Menu::Instance()->IsWantedOpen(); },
         "Canvas/Menu/menuHolder/menu/closeBtn"},
#if BULWARK_DEVELOPER
        {"Canvas/MainTop/testBtn", [diamonds] { return bulwark::Diamond::ReadBalance() == diamonds + 1000000; }, nullptr},
#endif
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.path);
        engine::GameObject* go = engine.Find(c.path);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(IsDrawn(go));
        ASSERT_TRUE(driver.Tap(c.path));
        driver.RunSeconds(0.5);
        // Checked before the closing tap, since closing undoes the very state most of these
        // conditions look at.
        EXPECT_TRUE(c.done());
        if (c.closePath) {
            ASSERT_TRUE(driver.Tap(c.closePath));
            driver.RunSeconds(0.6);
        }
        // Each control must leave no pop and a running game, so the next one starts from the same
        // state.
        EXPECT_EQ(bulwark::Gold::PopCount(), 0);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // Clears what the quit button set, so the request does not carry over to the controls
        // after it.
        app.quitRequested = false;
    }
}
