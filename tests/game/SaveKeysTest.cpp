#include "engine/ui/PointerRoute.h"
#include "game/board/FortLevelUp.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/Progress.h"
#include "tests/common/CombatFixture.h"
#include "tests/common/LeaguePops.h"
#include "tests/common/NewFortPop.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

/// A session of the real game from its loading scene, watched by the store: every key the
/// game reads, tests or writes must be a key of the catalogue (plain, or built from a family).
class SaveKeys : public testutil::CombatTest {
protected:
    SaveKeys() {
        engine::InstallPointerRoute(driver, engine);
        prefs().SetKeyObserver([this](const std::string& key) { touched.insert(key); });
    }
    ~SaveKeys() override { prefs().SetKeyObserver(nullptr); }

    // What a player does: close what is open, buy when the gold allows, merge a pair.
    void Turn() {
        testutil::CloseNewFortPop(driver);
        testutil::ClaimLeaguePops(engine, driver);
        auto& shop = *bulwark::ShootShop3D::Instance();
        if (auto* pop = shop.FreeCoinPop.Get(); pop && pop->IsActiveSelf()) driver.Tap("Canvas/envelopeRewardPop/backBtn");
        if (auto* offer = bulwark::FortLevelUp::Instance(); offer && offer->IsOpen())
            driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/closeBtn");
        if (!board().CheckFullFort() && bulwark::Gold::ReadBalance() > shop.curPrice) driver.Tap("ShootShopBuy_Button");
        std::map<int, int> firstOfLevel;
        for (int i = 0; i < board().SlotCount(); ++i) {
            const int level = board().SlotLevel(i);
            if (level == 0 || board().goState[static_cast<std::size_t>(i)] != bulwark::Plantform3D::kIdle) continue;
            if (auto it = firstOfLevel.find(level); it != firstOfLevel.end()) {
                driver.Drag("plantform" + std::to_string(i), "plantform" + std::to_string(it->second));
                return;
            }
            firstOfLevel[level] = i;
        }
    }

    std::set<std::string> touched;
};

}  // namespace

TEST_F(SaveKeys, EveryKeyTheGameTouchesIsInTheCatalogue) {
    prefs().SetString("Gold", "1000000");  // enough for a board of buys and merges
    for (int slot = 0; slot < 6; ++slot) prefs().SetInt(bulwark::Plantform3D::SlotKey(slot), 20);
    engine.GetScenes().LoadScene(bulwark::kLoadingScene);
    ASSERT_TRUE(driver.RunUntil([] { return bulwark::Plantform3D::Instance() != nullptr; }, 30.0));
    driver.RunSeconds(1.0);

    for (int turn = 0; turn < 60; ++turn) {  // two minutes of waves, buys and merges
        Turn();
        driver.RunSeconds(2.0);
    }
    // A full bar brings the boss; the forts kill it and the league goes up.
    auto& progress = *bulwark::Progress::Instance();
    progress.UpdateValue(progress.maxValue);
    ASSERT_TRUE(driver.RunUntil([this] { return prefs().GetInt("KillBossCount") > 0; }, 120.0)) << "the boss was not killed";
    for (int turn = 0; turn < 10; ++turn) {
        Turn();
        driver.RunSeconds(2.0);
    }
    driver.Quit();

    EXPECT_GT(prefs().GetInt("deadZombieCount"), 20);
    EXPECT_GT(prefs().GetInt("BuyFortCount"), 0);
    for (const char* key : {"Gold", "deadZombieCount", "league", "plantform0", "buyTimes0", "KillBossCount"})
        EXPECT_TRUE(touched.contains(key)) << "the session never touched '" << key << "'";
    for (const std::string& key : touched) EXPECT_NE(bulwark::RecorderKey::Find(key), nullptr) << "not in the catalogue: '" << key << "'";
}
