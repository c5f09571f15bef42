/*
 * Runs the flat board's scene on a fresh engine and plays it through taps, drags and direct calls.
 * A test first writes stored values, then calls Boot, which adds slots and gold and loads the
 * scene; after that it compares the board, the gold balance and the store. The board has fifteen
 * slots: 0 to 9 are for parking and 10 to 14 are the shooting row. Covered are a full board, the
 * takeover of old keys, moving, merging and selling forts, the shop's prices and cooldown, and the
 * speed-up.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/GameDriver.h"
#include "engine/ui/PointerRoute.h"
#include "game/Game.h"
#include "game/board/Plantform.h"
#include "game/board/ShootShop.h"
#include "game/board/ShopManager.h"
#include "game/board/TankMerge.h"
#include "game/board/TrashPop.h"
#include "game/combat/ShootBall.h"
#include "game/foundation/Gold.h"
#include "game/scenes/FlatBoardScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using bulwark::Gold;
using bulwark::Plantform;
using bulwark::ShootShop;

namespace {

// The flat board's own scene on a fresh engine; the store holds what each test writes first.
class FlatBoard : public ::testing::Test {
protected:
    // engine is declared before driver, so it exists when the driver takes it. The game has to be
    // registered before Boot can load its scene.
    FlatBoard() : driver(engine) {
        bulwark::RegisterGame(engine);
        engine::InstallPointerRoute(driver, engine);
        sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            // The line is a view, so a copy is stored for the tests to look at later.
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    // The sink refers to this fixture, so it goes before the members are destroyed.
    ~FlatBoard() override { engine::Log::RemoveSink(sink_); }

    engine::Prefs& prefs() { return engine.GetPrefs(); }

    // The values are written before the scene loads, because the board takes its forts from the
    // store at the start. The second of play lets the scene settle. Other keys a test needs must
    // also be set before this call.
    void Boot(const std::map<int, int>& slots = {}, float gold = 1000.0f) {
        for (auto [slot, level] : slots) prefs().SetInt("plantform" + std::to_string(slot), level);
        Gold::WriteBalance(gold);
        engine.GetScenes().LoadScene(bulwark::scenes::kFlatBoardScene);
        driver.RunSeconds(1.0);
        ASSERT_NE(Plantform::Instance(), nullptr);
    }
    Plantform& board() { return *Plantform::Instance(); }
    // An empty slot gives 0, so the list has an entry for every slot and can be indexed by slot
    // number.
    std::vector<int> Levels() {
        std::vector<int> out;
        for (int i = 0; i < board().SlotCount(); ++i) out.push_back(board().SlotLevel(i));
        return out;
    }
    std::string SlotPath(int slot) { return "Canvas/Plantform/plantform" + std::to_string(slot); }
    // The fort's object name completes the path, so the slot must be occupied; an empty one would
    // dereference null.
    std::string FortPath(int slot) { return SlotPath(slot) + "/" + board().OccupantOf(slot)->GetName(); }
    // Returns whether the drag itself worked. The extra 0.6 seconds let the drop finish before the
    // test looks at the board.
    bool DragTo(int from, const std::string& to) {
        const bool ok = driver.Drag(FortPath(from), to);
        driver.RunSeconds(0.6);
        return ok;
    }
    bool DragFort(int from, int to) { return DragTo(from, SlotPath(to)); }
    bulwark::TrashPop& sellPop() { return *board().sellPop; }

    std::vector<std::string> warnings;
    engine::Engine engine;
    engine::GameDriver driver;

private:
    int sink_ = 0;
};

TEST_F(FlatBoard, OnlyTheParkingSlotsCountForAFullBoard) {
    std::map<int, int> parked;
    // Levels run 1, 2, 3, 4, 1 and so on through slots 0 to 9, leaving the shooting row empty.
    for (int i = 0; i < 10; ++i) parked[i] = 1 + i % 4;
    Boot(parked);
    EXPECT_TRUE(board().CheckFullFort()) << "ten parked forts fill the board, the shooting row empty";
    EXPECT_TRUE(board().GetEmptySpace().empty());
    // A full board buys nothing and charges nothing.
    driver.Tap("Canvas/buy");
    driver.RunFrames(2);
    // The balance from Boot and the purchase counter must both be untouched, since a refused buy
    // could go wrong in either.
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 1000.0f);
    EXPECT_EQ(prefs().GetInt("buyTimes0"), 0);
}

TEST_F(FlatBoard, NineParkedAndFiveShootingIsNotFull) {
    std::map<int, int> slots;
    // Fourteen forts stand on the board, but parking slot 4 is free, so a purchase still has a
    // place to go.
    for (int i = 0; i < 15; ++i)
        if (i != 4) slots[i] = 2;
    Boot(slots);
    EXPECT_FALSE(board().CheckFullFort());
    ASSERT_EQ(board().GetEmptySpace().size(), 1u);
    EXPECT_EQ(board().GetEmptySpace()[0], board().plantforms[4].Get());
}

TEST_F(FlatBoard, TheOldShootingStoreIsTakenOverOnceAndCleared) {
    // Old key n belongs to slot 10 + n: plantform_shoot2 becomes slot 12 and plantform_shoot0 slot
    // 10.
    prefs().SetInt("plantform_shoot2", 5);
    prefs().SetInt("plantform_shoot0", 3);
    prefs().SetInt("plantform_shoot4", 99);  // no fort of that level: dropped with a log line
    Boot({{1, 2}});
    const auto levels = Levels();
    EXPECT_EQ(levels[12], 5);
    EXPECT_EQ(levels[10], 3);
    EXPECT_EQ(levels[14], 0);
    EXPECT_EQ(levels[1], 2);
    // The old keys are cleared, even the one whose level was dropped, so a later start finds
    // nothing to take over again. The levels now live under the new keys.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(prefs().GetInt("plantform_shoot" + std::to_string(i)), 0) << i;
    EXPECT_EQ(prefs().GetInt("plantform12"), 5);
    EXPECT_EQ(prefs().GetInt("plantform10"), 3);
    EXPECT_FALSE(warnings.empty());
    // Forts on the shooting row fire, forts on the parking slots wait.
    EXPECT_TRUE(Plantform::WeaponOf(board().OccupantOf(12))->shootSwitch);
    EXPECT_FALSE(Plantform::WeaponOf(board().OccupantOf(1))->shootSwitch);
}

TEST_F(FlatBoard, TheFirstMoveToAShootingSlotFiresAndIsRememberedOnce) {
    Boot({{0, 2}, {1, 3}});
    // The key starts at 0, so the 1 after the drag comes from this move.
    ASSERT_EQ(prefs().GetInt("DragGuide"), 0);
    ASSERT_TRUE(DragFort(0, 11));
    EXPECT_EQ(Levels()[11], 2);
    EXPECT_EQ(Levels()[0], 0);
    EXPECT_EQ(prefs().GetInt("plantform11"), 2);
    EXPECT_EQ(prefs().GetInt("DragGuide"), 1);
    auto* weapon = Plantform::WeaponOf(board().OccupantOf(11));
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(weapon->shootSwitch);
    driver.RunSeconds(2.0);
    EXPECT_GT(weapon->ShotCount(), 0);
    // Forts on the shooting row are shown at scale 150 and parked ones at 130, so a move between
    // the rows must change the size too.
    EXPECT_NEAR(board().OccupantOf(11)->GetTransform()->GetLocalScale().x, 150.0f, 1e-3f);
    // Back down to a parking slot it stops firing and takes the parking size.
    ASSERT_TRUE(DragFort(11, 5));
    EXPECT_EQ(Levels()[5], 2);
    EXPECT_FALSE(Plantform::WeaponOf(board().OccupantOf(5))->shootSwitch);
    EXPECT_NEAR(board().OccupantOf(5)->GetTransform()->GetLocalScale().x, 130.0f, 1e-3f);
    // The second move up changes nothing remembered.
    ASSERT_TRUE(DragFort(1, 13));
    EXPECT_EQ(Levels()[13], 3);
    EXPECT_EQ(prefs().GetInt("DragGuide"), 1);
}

TEST_F(FlatBoard, SwapsAndMerges) {
    // The stored top level equals the two forts to be merged, so their merge to level 4 sets a new
    // top.
    prefs().SetInt("maxFortLv", 3);
    Boot({{0, 2}, {1, 3}, {2, 3}});
    ASSERT_TRUE(DragFort(0, 1));  // different levels swap
    EXPECT_EQ(Levels()[0], 3);
    EXPECT_EQ(Levels()[1], 2);
    // After the swap, slots 0 and 2 both hold level 3. The result appears in the slot dropped on,
    // and the slot dragged from is emptied on the board and in the store.
    ASSERT_TRUE(DragFort(0, 2));  // equal levels merge into one above
    driver.RunSeconds(1.0);
    EXPECT_EQ(Levels()[2], 4);
    EXPECT_EQ(Levels()[0], 0);
    EXPECT_EQ(prefs().GetInt("plantform2"), 4);
    EXPECT_EQ(prefs().GetInt("plantform0"), 0);
    EXPECT_EQ(prefs().GetInt("maxFortLv"), 4);
    // Reaching the new top also leaves the free buy flag and the merge guide mark at 1.
    EXPECT_EQ(prefs().GetInt("FreeBuy"), 1);
    EXPECT_EQ(prefs().GetInt("MergeGuide"), 1);
}

TEST_F(FlatBoard, ATrashDropSellsThatFortForItsBasePrice) {
    Boot({{3, 4}}, 500.0f);
    ASSERT_TRUE(DragTo(3, "Canvas/trashcan"));
    ASSERT_TRUE(sellPop().GetGameObject()->IsActiveSelf()) << "the drop opens the sell pop";
    EXPECT_EQ(sellPop().fortIndex, 3);
    sellPop().OnConfirm();
    driver.RunFrames(2);
    EXPECT_EQ(Levels()[3], 0);
    EXPECT_EQ(prefs().GetInt("plantform3"), 0);
    // BasePrice counts from zero, so a level 4 fort has index 3.
    const float base = bulwark::ShopManager::BasePrice(3);
    EXPECT_NEAR(Gold::ReadBalance(), 500.0f + base, 0.5f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(FlatBoard, AKeptFortGoesBackToItsSlot) {
    // Slot 12 is on the shooting row, so a kept fort must not only return but also fire again.
    Boot({{12, 2}}, 500.0f);
    ASSERT_TRUE(DragTo(12, "Canvas/trashcan"));
    ASSERT_TRUE(sellPop().GetGameObject()->IsActiveSelf());
    sellPop().OnCancel();
    driver.RunSeconds(0.5);
    EXPECT_EQ(Levels()[12], 2);
    EXPECT_TRUE(Plantform::WeaponOf(board().OccupantOf(12))->shootSwitch);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 500.0f);
}

TEST_F(FlatBoard, ASellPopOpenedWithoutAFortPaysNothingAndLogs) {
    Boot({{0, 5}}, 500.0f);
    // Only slot 0 holds a fort, so index 4 makes the pop point at an empty slot.
    sellPop().fortIndex = 4;
    sellPop().GetGameObject()->SetActive(true);
    driver.RunFrames(1);
    // Cleared here so that the last check sees just what OnConfirm logs.
    warnings.clear();
    sellPop().OnConfirm();
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 500.0f);
    EXPECT_EQ(Levels()[0], 5);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(FlatBoard, APurchaseChargesTheShownPrice) {
    Boot({{0, 1}}, 1000.0f);
    ShootShop& shop = *ShootShop::Instance();
    EXPECT_EQ(shop.tempIndex, 0);
    EXPECT_FLOAT_EQ(shop.shownPrice, 100.0f);
    driver.Tap("Canvas/buy");
    driver.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 900.0f);
    EXPECT_EQ(Levels()[1], 1) << "the first free parking slot";
    EXPECT_EQ(prefs().GetInt("buyTimes0"), 1);
    // The next price is 7 percent higher: 100 becomes 107.
    EXPECT_NEAR(shop.shownPrice, 107.0f, 1e-3f);
    // Copied before the tap, because the shop raises the price as part of the purchase.
    const float shown = shop.shownPrice;
    driver.Tap("Canvas/buy");
    driver.RunSeconds(0.5);
    EXPECT_NEAR(Gold::ReadBalance(), 900.0f - shown, 1e-2f);
}

TEST_F(FlatBoard, TheOfferFollowsTheHighestLevelWithTheDiscount) {
    prefs().SetInt("maxFortLv", 13);
    prefs().SetInt("downLevel", 3);
    Boot({}, 1e9f);
    ShootShop& shop = *ShootShop::Instance();
    EXPECT_EQ(shop.tempIndex, 4);
    // Offer 4 costs 1500 times 3.1 to the third power, about 44,686. The shown price is 85 percent
    // of that, about 37,984.
    EXPECT_NEAR(shop.tempPrice, 1500.0f * std::pow(3.1f, 3.0f), 1.0f);
    EXPECT_NEAR(shop.shownPrice, 0.85f * 1500.0f * std::pow(3.1f, 3.0f), 1.0f);
    struct Row { int m; int index; };
    // Several top levels share an offer at the low end; the cases 13 and 50 both give the top
    // level less 9.
    for (const Row row : {Row{1, 0}, Row{5, 0}, Row{6, 1}, Row{9, 1}, Row{10, 2}, Row{12, 2}, Row{13, 4}, Row{50, 41}})
        EXPECT_EQ(ShootShop::OfferIndex(row.m), row.index) << row.m;
    EXPECT_FLOAT_EQ(ShootShop::OfferBase(0), 100.0f);
    EXPECT_FLOAT_EQ(ShootShop::OfferBase(1), 1500.0f);
}

TEST_F(FlatBoard, TwoTapsWithinTheCooldownBuyOnce) {
    Boot({}, 10000.0f);
    ShootShop& shop = *ShootShop::Instance();
    // Calls the handler directly, so the time between two presses is exactly what the test runs.
    // The limit lies above 0.1 and not above 0.15 seconds: of four presses the second is refused,
    // which makes three purchases.
    shop.OnBuyBtn();
    driver.RunSeconds(0.1);
    shop.OnBuyBtn();  // 0.1 s later: refused
    driver.RunSeconds(0.5);
    EXPECT_EQ(prefs().GetInt("buyTimes0"), 1);
    shop.OnBuyBtn();
    driver.RunSeconds(0.15);
    shop.OnBuyBtn();  // 0.15 s later: bought
    driver.RunSeconds(0.5);
    EXPECT_EQ(prefs().GetInt("buyTimes0"), 3);
    int forts = 0;
    // An occupied slot adds 1, since the comparison is a bool.
    for (int i = 0; i < board().SlotCount(); ++i) forts += board().OccupantOf(i) != nullptr;
    EXPECT_EQ(forts, 3);
}

TEST_F(FlatBoard, TheShopPagesRowsChargeNothingWithoutTheLiveBoard) {
    Boot({}, 10000.0f);
    driver.Tap("Canvas/shopBtn");
    driver.RunFrames(2);
    auto* rows = bulwark::ShopManager::Instance();
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(rows->finishInit);
    ASSERT_FALSE(rows->forts.empty());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    warnings.clear();
    // The page is open and its rows are built, yet a purchase through a row on this scene must
    // change neither gold nor counter and must log a warning.
    rows->forts[0]->OnPurchaseBtn();
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 10000.0f);
    EXPECT_EQ(prefs().GetInt("buyTimes0"), 0);
    EXPECT_FALSE(warnings.empty());
    ShootShop::Instance()->OnShopBackBtn();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(FlatBoard, TheSpeedUpHalvesTheWaitAndShowsTheBallsTrail) {
    Boot({{12, 3}});
    auto* weapon = Plantform::WeaponOf(board().OccupantOf(12));
    ASSERT_NE(weapon, nullptr);
    // The same stretch of time, four times the wait between shots, is measured before and after
    // the speed-up. If 4 shots fall in the first stretch, the second needs at least 6.
    driver.RunSeconds(weapon->shootRate * 4.0);
    const int plain = weapon->ShotCount();
    ShootShop::Instance()->StartSpeedUp();
    const int before = weapon->ShotCount();
    driver.RunSeconds(weapon->shootRate * 4.0);
    EXPECT_GE(weapon->ShotCount() - before, plain + 2) << "about twice the shots in the same time";
    engine::GameObject* balls = driver.Find("Canvas/field/BallParent");
    ASSERT_NE(balls, nullptr);
    const int n = balls->GetTransform()->GetChildCount();
    ASSERT_GT(n, 0);
    // Takes the last child under BallParent; the check above keeps n - 1 from becoming -1.
    engine::Transform* last = balls->GetTransform()->GetChild(n - 1);
    ASSERT_NE(last->Find("speed"), nullptr);
    EXPECT_TRUE(last->Find("speed")->GetGameObject()->IsActiveSelf());
    ShootShop::Instance()->StopSpeedUp();
    EXPECT_FLOAT_EQ(ShootShop::Instance()->speed, 1.0f);
}

}  // namespace
