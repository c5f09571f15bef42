/*
 * Drives the pepper upgrade page of the booted main scene by taps and checks what each button does
 * to the saved level, the gold balance, the page and the time scale. Saved gold and the video host
 * are set before Boot, then Open brings the page up. The page holds the time scale at 0 while it
 * is open, so an upgrade or a close has to bring it back to 1. The price formula is checked on its
 * own, without booting the scene.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Text.h"
#include "game/combat/Pepper.h"
#include "game/combat/PepperUpgrade.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/Tips.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using bulwark::Pepper;
using bulwark::PepperUpgrade;
using bulwark::RecorderKey;

namespace {

class PepperUpgradeTest : public testutil::MainSceneTest {
protected:
    PepperUpgradeTest() { engine::InstallPointerRoute(driver, engine); }

    // Has to find the page while it is closed too, since tests ask it for IsActiveSelf after
    // closing it.
    engine::GameObject* page() { return engine.Find("Canvas/PepperUpgrade", true); }
    PepperUpgrade& upgrade() { return *page()->GetComponent<PepperUpgrade>(); }
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    void Open() {
        ASSERT_TRUE(driver.Tap("Canvas/PepperUpBtn"));
        ASSERT_TRUE(page()->IsActiveSelf());
    }
    [[nodiscard]] std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        // Looks only at direct children of the canvas, and a tip without a text object adds no
        // entry.
        for (engine::Transform* t : engine.Find("Canvas")->GetTransform()->GetChildren())
            if (auto* tips = t->GetGameObject()->GetComponent<bulwark::Tips>())
                if (auto* text = tips->StringText.Get()) out.push_back(text->GetText());
        return out;
    }
};

}  // namespace

TEST_F(PepperUpgradeTest, ThePriceGrowsByAFactorOfThreePointOnePerLevelInSinglePrecision) {
    struct Case {
        int level;
        float price;  // whole gold charged
    };
    for (const Case& c : std::vector<Case>{{0, 4650.0f}, {1, 14414.0f}, {2, 44686.0f}}) {
        // Level 1 shows the single precision: 1500 x 3.1 x 3.1 is 14415 on paper, but 3.1f lies
        // just under 3.1, so the product stays below 14415 and truncates to 14414.
        EXPECT_EQ(std::trunc(PepperUpgrade::PriceAt(c.level)), c.price) << "level " << c.level;
        // Exact equality on floats: the price has to come from the same single-precision steps,
        // with the exponent one above the level.
        EXPECT_EQ(PepperUpgrade::PriceAt(c.level), 1500.0f * std::pow(3.1f, static_cast<float>(c.level + 1)));
    }
}

TEST_F(PepperUpgradeTest, TheOpenPageShowsTheLevelAndPriceAndPausesTheGame) {
    Boot();
    Open();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(upgrade().pepperLevel->text, "Lv.0");
    EXPECT_EQ(upgrade().upgradePrice->text, "4,650");
    ASSERT_TRUE(driver.Tap("Canvas/PepperUpgrade/panel/closeBtn"));
    EXPECT_FALSE(page()->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PepperUpgradeTest, TheGoldButtonChargesThePriceRaisesTheLevelAndClosesThePage) {
    prefs().SetString(RecorderKey::Gold, "100000");
    Boot();
    Open();
    ASSERT_TRUE(driver.Tap("Canvas/PepperUpgrade/panel/coinUpBtn"));
    EXPECT_EQ(prefs().GetInt(RecorderKey::PepperLevel), 1);
    EXPECT_EQ(Pepper::Instance()->PepperLevel(), 1);
    // 100000 - 4650, the level 0 price.
    EXPECT_EQ(bulwark::Gold::ReadBalance(), 95350.0f);
    EXPECT_FALSE(page()->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Open();
    EXPECT_EQ(upgrade().pepperLevel->text, "Lv.1");
    EXPECT_EQ(std::trunc(upgrade().curPrice), 14414.0f) << "3.1 times as high";
}

TEST_F(PepperUpgradeTest, ABalanceEqualToThePriceIsRefusedWithLackGold) {
    // Exactly the level 0 price: the balance has to be greater than the price, not just equal to
    // it.
    prefs().SetString(RecorderKey::Gold, "4650");
    Boot();
    Open();
    ASSERT_TRUE(driver.Tap("Canvas/PepperUpgrade/panel/coinUpBtn"));
    EXPECT_EQ(prefs().GetInt(RecorderKey::PepperLevel), 0);
    EXPECT_EQ(bulwark::Gold::ReadBalance(), 4650.0f);
    EXPECT_TRUE(page()->IsActiveSelf()) << "the page stays open";
    const auto toasts = Toasts();
    // Exactly one toast, so a second tip on the canvas at this moment would fail the test as well.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.front(), bulwark::LanguageManager::Translate("LackGold"));
}

TEST_F(PepperUpgradeTest, AWatchedVideoRaisesTheLevelForFree) {
    // Far less than the 4650 price, so the level can rise only by the free path, and the 10 gold
    // must remain.
    prefs().SetString(RecorderKey::Gold, "10");
    Boot();
    Open();
    ASSERT_TRUE(driver.Tap("Canvas/PepperUpgrade/panel/freeUpBtn"));
    driver.RunFrames(2);
    EXPECT_EQ(prefs().GetInt(RecorderKey::PepperLevel), 1);
    EXPECT_EQ(bulwark::Gold::ReadBalance(), 10.0f);
    EXPECT_FALSE(page()->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PepperUpgradeTest, ASkippedVideoLeavesTheLevelThePriceAndThePage) {
    engine.Get<engine::Application>().isEditor = false;
    bulwark::sdk::DesktopHostSettings settings;
    settings.adAnswer = bulwark::sdk::AdAnswer::Skip;
    // The host takes its settings when it is built, so the Skip answer is chosen first, and the
    // bridge then owns the host.
    engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    Boot();
    Open();
    ASSERT_TRUE(driver.Tap("Canvas/PepperUpgrade/panel/freeUpBtn"));
    driver.RunSeconds(2.0);  // real time goes on while the page pauses the game
    // Nothing is granted for a skipped video, and the page stays up with the level 0 texts.
    EXPECT_EQ(prefs().GetInt(RecorderKey::PepperLevel), 0);
    EXPECT_TRUE(page()->IsActiveSelf());
    EXPECT_EQ(upgrade().upgradePrice->text, "4,650");
    EXPECT_EQ(upgrade().pepperLevel->text, "Lv.0");
}
