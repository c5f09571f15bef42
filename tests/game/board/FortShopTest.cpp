/*
 * Tests the fort shop page, the quick buy and the level-up offer on the main scene. Tests write
 * stored values, boot the scene with chosen forts, press buttons, and then compare board, gold,
 * diamonds, counters and toasts. A purchase goes through the shared checks for a free slot and
 * enough money; when the stored FortLevelUp counter is high enough, a gold purchase opens the
 * offer instead, and either answer must run those checks again. Opening the page stops game time,
 * so waits on it depend on real time.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLevelUp.h"
#include "game/board/FortPurchase.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::FortBuyType;
using bulwark::FortLevelUp;
using bulwark::FortPurchase;
using bulwark::Gold;
using bulwark::ShootShop3D;
using bulwark::ShopManager;
using testutil::MainSceneTest;

namespace {

// Adds shop helpers to the main scene fixture. The accessors dereference singletons, so they can
// be used only after Boot has loaded the scene.
class FortShop : public MainSceneTest {
protected:
    // Both lockable bases open, so the board's fifteen slots all take forts.
    FortShop() { prefs().SetInt("UnlockingBase", 0); }

    ShopManager& rows() { return *ShopManager::Instance(); }
    ShootShop3D& quickBuy() { return *ShootShop3D::Instance(); }
    FortLevelUp& offer() { return *FortLevelUp::Instance(); }

    void OpenShop() {
        driver.Tap("ShootShopShop_Button");
        driver.RunFrames(1);
    }
    /// The kinds of levels 1..50 as one letter each: C coin, D diamond, A video, I no action, L locked.
    std::string Kinds() {
        std::string out;
        // The kind's number is the index into the text: 1 is I, 2 is D, 3 is C, 4 is A and 5 is L.
        // A change to the order of FortBuyType must be repeated here. A question mark shows a row
        // whose kind has the value 0.
        for (FortBuyType k : rows().kinds) out += "?IDCAL"[static_cast<int>(k)];
        return out;
    }
    // Levels start at 1 and the list at 0, so level 7 is entry 6. The same shift applies to the
    // price lists and the buyTimes keys.
    FortPurchase& Row(int level) { return *rows().forts[static_cast<std::size_t>(level - 1)].Get(); }
    // Gives null for an unknown path. TextOf and Press use the result unchecked, so their paths
    // must exist in the row.
    engine::GameObject* Part(int level, const char* path) {
        engine::Transform* t = Row(level).GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    std::string TextOf(int level, const char* path) { return Part(level, path)->GetComponent<engine::Text>()->text; }
    /// A finger's click on one of a row's buttons (refused when it is not interactable).
    void Press(int level, const char* button) {
        // Goes through the button, not the row's handler, so a disabled button refuses as it would
        // for a player.
        Part(level, button)->GetComponent<engine::Button>()->Press();
        driver.RunFrames(1);
    }
    [[nodiscard]] int Forts() {
        int n = 0;
        for (int i = 0; i < board().SlotCount(); ++i) n += board().OccupantOf(i) != nullptr;
        return n;
    }
    bool HeardShortGold() {
        // Compares the clip now set on the source with the short gold one. An unset clip is ruled
        // out first, so two null clips cannot pass for a match.
        const auto* audio = bulwark::BuyBtnAudio::Instance();
        return audio->GetSource() && audio->GetSource()->clip &&
               audio->GetSource()->clip == audio->clips[static_cast<std::size_t>(bulwark::BuyBtnSound::lessCoin)];
    }
    // Fills slots 0 to forts - 1 with levels 1 and 2 in turn. BoardWith(14) therefore leaves slot
    // 14 as the one free slot.
    static std::map<int, int> BoardWith(int forts) {
        std::map<int, int> out;
        for (int i = 0; i < forts; ++i) out[i] = 1 + i % 2;
        return out;
    }
};

TEST_F(FortShop, RowKindsFollowTheTopLevelAndTheFreeRowKeys) {
    struct Case {
        int maxFortLv, freeBuy, freeBuyRandom, freeBuyRandomIndex;
        std::string first12;  // the kinds of levels 1..12; the levels above are locked
    };
    // With top level 10, levels 1 to 6 cost gold, 7 and 8 diamonds, 9 and 10 have no action, and
    // the rest are locked. The merge's free row is at top - 4, level 6. The timer's free row is at
    // top - FreeBuyRandomIndex, so index 6 gives level 4.
    const std::vector<Case> cases{
        {1, 0, 0, 0, "CDDLLLLLLLLL"},
        {5, 0, 0, 0, "CDDIILLLLLLL"},
        {10, 0, 0, 0, "CCCCCCDDIILL"},
        {10, 1, 0, 0, "CCCCCADDIILL"},
        {10, 0, 1, 6, "CCCACCDDIILL"},
        {10, 1, 1, 6, "CCCCCADDIILL"},  // the merge's free row goes first
        {12, 0, 1, 4, "CCCCCCCADDII"},
    };
    Boot();
    // Every key that a case depends on is written again, so nothing carries over from the case
    // before it.
    for (const Case& c : cases) {
        prefs().SetInt("maxFortLv", c.maxFortLv);
        prefs().SetInt("FreeBuy", c.freeBuy);
        prefs().SetInt("FreeBuyRandom", c.freeBuyRandom);
        prefs().SetInt("FreeBuyRandomIndex", c.freeBuyRandomIndex);
        rows().UpdateShop();
        // Twelve letters from the case and 38 locked rows make the 50 levels.
        EXPECT_EQ(Kinds(), c.first12 + std::string(38, 'L')) << "maxFortLv " << c.maxFortLv;
    }
    // The timer's row draws its distance once and keeps it.
    prefs().SetInt("FreeBuy", 0);
    // FreeBuyRandom is still 1 and the top level 12 from the last case. An index of 0 stands for a
    // distance not drawn yet, so the refresh must draw and store one.
    prefs().SetInt("FreeBuyRandomIndex", 0);
    rows().UpdateShop();
    const int k = prefs().GetInt("FreeBuyRandomIndex");
    EXPECT_TRUE(k >= 4 && k <= 6) << k;
    // The free row is level 12 - k, one place earlier in the text: k = 5 gives level 7 at index 6.
    EXPECT_EQ(Kinds()[static_cast<std::size_t>(12 - k - 1)], 'A');

    prefs().SetInt("maxFortLv", 80);
    prefs().SetInt("FreeBuyRandom", 0);
    rows().UpdateShop();
    // With the top held at 50, 46 gold rows, two diamond rows and two without action fill the
    // page, and the limit is logged.
    EXPECT_EQ(Kinds(), std::string(46, 'C') + "DDII") << "a stored level above 50 reads as 50";
    EXPECT_FALSE(warnings.empty());
}

TEST_F(FortShop, EveryRowShowsOneButtonAndItsFormattedPrice) {
    prefs().SetInt("maxFortLv", 10);
    Boot();
    OpenShop();
    ASSERT_TRUE(rows().finishInit);
    EXPECT_EQ(engine.Find("Canvas/shop/fortView/Content")->GetTransform()->GetChildCount(), 50);
    for (int level = 1; level <= 50; ++level) {
        const FortBuyType kind = rows().kinds[static_cast<std::size_t>(level - 1)];
        int shown = 0;
        // Adds up the active buttons of the row; two at once or none would both fail.
        for (const char* b : {"CoinBtn", "DiamondBtn", "AdBtn", "lockBtn"}) shown += Part(level, b)->IsActiveSelf();
        EXPECT_EQ(shown, 1) << level;
        if (kind == FortBuyType::Coin) {
            // Gold prices go through the same number format as the row, while diamond prices are
            // plain numbers.
            EXPECT_EQ(TextOf(level, "CoinBtn/price"), bulwark::Conversion::StringUnit(rows().fortCurPrice[level - 1]));
        }
        if (kind == FortBuyType::Diamond) {
            EXPECT_EQ(TextOf(level, "DiamondBtn/price"), std::to_string(rows().fortStarPrice[level - 1]));
        }
    }
    EXPECT_EQ(TextOf(1, "CoinBtn/price"), "100");
    EXPECT_EQ(TextOf(3, "CoinBtn/price"), "2,325");
    EXPECT_EQ(TextOf(7, "DiamondBtn/price"), "4");
    EXPECT_EQ(TextOf(9, "level"), "Lv.9");
    EXPECT_EQ(TextOf(9, "atkNum"), "896");
    EXPECT_EQ(TextOf(9, "rateNum"), "0.7");
    // A locked row: its lock picture, the "Lock" name and "???" figures, no icon, no bar fills.
    EXPECT_FALSE(Part(11, "sprite")->IsActiveSelf());
    EXPECT_TRUE(Part(11, "bg2")->IsActiveSelf());
    EXPECT_FALSE(Part(11, "rate/Fill Area")->IsActiveSelf());
    EXPECT_EQ(TextOf(11, "atkNum"), "???");
    EXPECT_EQ(Part(11, "name")->GetComponent<bulwark::UIText>()->key, "Lock");
    EXPECT_EQ(Row(11).fortBG->sprite, "rowBgLocked");
    // Reached, it is dressed again at the next refresh.
    prefs().SetInt("maxFortLv", 11);
    rows().UpdateShop();
    EXPECT_TRUE(Part(11, "sprite")->IsActiveSelf());
    EXPECT_FALSE(Part(11, "bg2")->IsActiveSelf());
    EXPECT_EQ(Part(11, "name")->GetComponent<bulwark::UIText>()->key, "PlantFort11");
    EXPECT_EQ(Row(11).fortBG->sprite, "rowBg");
    // Gold below a row's price: that row's button refuses the finger.
    Gold::WriteBalance(500.0f);
    rows().UpdateShop();
    EXPECT_TRUE(Part(1, "CoinBtn")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(Part(2, "CoinBtn")->GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(FortShop, GoldRowsBuyAtTheirPriceOnceIn0_2Seconds) {
    prefs().SetInt("maxFortLv", 10);
    Boot();
    OpenShop();
    const float price = rows().fortCurPrice[2];  // level 3
    // The balance is written straight to the store, so the refresh is needed before the button
    // follows it.
    Gold::WriteBalance(price);
    rows().UpdateShop();
    Press(3, "CoinBtn");  // a balance equal to the price buys
    EXPECT_EQ(board().SlotLevel(0), 3);
    EXPECT_NEAR(Gold::ReadBalance(), 0.0f, 0.5f);
    EXPECT_EQ(prefs().GetInt("buyTimes2"), 1);
    EXPECT_EQ(TextOf(3, "CoinBtn/price"), bulwark::Conversion::StringUnit(rows().fortCurPrice[2]));
    // Each purchase raises the row's price by 17.5 percent: 2,325 becomes about 2,731.9. The
    // tolerance grows with the price because these are floats.
    EXPECT_NEAR(rows().fortCurPrice[2], price * 1.175f, price * 1e-5f);
    EXPECT_EQ(SavedLevels()[0], 3);
    EXPECT_EQ(prefs().GetInt("FortLevelUp"), 1) << "level 3 is below 10 - 3";

    Gold::WriteBalance(1.0e6f);
    rows().UpdateShop();
    // Lets the cooldown of the purchase above run out, so the next press is judged on its own.
    driver.RunSeconds(0.25);
    Press(1, "CoinBtn");
    Press(2, "CoinBtn");  // within 0.2 s of real time: refused
    // The level 3 fort from before and the new level 1 fort; the refused press added none.
    EXPECT_EQ(Forts(), 2);
    driver.RunSeconds(0.25);  // the page pauses the game; the cooldown runs on real time
    Press(2, "CoinBtn");
    EXPECT_EQ(Forts(), 3);

    Gold::WriteBalance(10.0f);  // a tap that still reaches a gold row buys nothing
    driver.RunSeconds(0.25);
    // Calls the handler itself, past the disabled button, to show that the purchase tests the gold
    // too.
    rows().forts[0]->OnPurchaseBtn();
    EXPECT_EQ(Forts(), 3);
    EXPECT_FALSE(Part(1, "CoinBtn")->GetComponent<engine::Button>()->IsInteractable());
}

// A buy that finds the board full flashes the alarm over the slots once; it fades in and out
// in real time (the game is paused under the page) and goes.
TEST_F(FortShop, AFullBoardFlashesTheAlarmOnce) {
    Boot(BoardWith(15));
    OpenShop();
    driver.RunSeconds(0.25);
    Press(1, "CoinBtn");
    engine::GameObject* alarm = driver.Find("Plantform3D/FullAlarm(Clone)");
    ASSERT_NE(alarm, nullptr);
    driver.RunSeconds(0.4);
    const auto* plate = alarm->GetTransform()->Find("plate0")->GetGameObject()->GetComponent<engine::MeshRenderer>();
    // After 0.4 seconds the plate is near its strongest, an alpha of about 0.49.
    EXPECT_NEAR(plate->GetSharedMaterial().GetAlpha(), 0.49f, 0.05f);
    driver.RunSeconds(0.6);
    // Looked up again by path, as the pointer above must not be used once the alarm is destroyed.
    EXPECT_EQ(driver.Find("Plantform3D/FullAlarm(Clone)"), nullptr);
}

// The quick buy's name tells of the fort its price is for, from the first frame on.
TEST_F(FortShop, TheQuickBuysNameFollowsItsLevel) {
    // These values are stored before Boot, and no refresh is called afterwards, so the label must
    // be right from the scene's own start.
    prefs().SetInt("maxFortLv", 8);
    prefs().SetString("Gold", "1000000");
    Boot();
    const auto& label = *driver.Find("ShootShop3D/ShootShopBuy_Button/BuyBtnText")->GetComponent<engine::TextMesh>();
    EXPECT_EQ(label.text, bulwark::LanguageManager::Translate(rows().fortName[quickBuy().quickBuyIndex]));
    // Top level 8 offers index 3, which is level 4.
    EXPECT_EQ(quickBuy().quickBuyIndex, 3);
}

TEST_F(FortShop, DiamondRowsAndAFullBoard) {
    Boot(BoardWith(14));
    prefs().SetInt("star", 3);
    OpenShop();
    // The level 2 row costs 2 diamonds, so 3 become 1, and the fort takes slot 14, the last free
    // one.
    Press(2, "DiamondBtn");
    EXPECT_EQ(board().SlotLevel(14), 2);
    EXPECT_EQ(prefs().GetInt("star"), 1);
    EXPECT_EQ(SavedLevels()[14], 2);

    // Full now: no row buys or charges.
    const float gold = Gold::ReadBalance();
    driver.RunSeconds(0.25);
    Press(1, "CoinBtn");
    Press(3, "DiamondBtn");
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold);
    EXPECT_EQ(prefs().GetInt("star"), 1);
    EXPECT_EQ(prefs().GetInt("buyTimes0"), 0);
    const auto toasts = ToastKeys();
    // One toast for the gold row and one for the diamond row: both refusals must tell the player.
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "FortFull"), 2);
}

TEST_F(FortShop, TooFewDiamondsBuyNothing) {
    Boot();
    // One diamond is below the row's price of 2.
    prefs().SetInt("star", 1);
    OpenShop();
    Press(2, "DiamondBtn");
    EXPECT_EQ(Forts(), 0);
    EXPECT_EQ(prefs().GetInt("star"), 1);
    const auto toasts = ToastKeys();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "NoDiamond"), toasts.end());
}

TEST_F(FortShop, AFreeClaimOnTwoFreeSlotsPlacesTwoAndClearsTheFlags) {
    prefs().SetInt("maxFortLv", 10);
    prefs().SetInt("FreeBuy", 1);
    prefs().SetInt("FreeBuyRandom", 1);
    // Both free flags are set at once. The merge's flag goes first, so the free row is level 6,
    // not level 5 as this index would give.
    prefs().SetInt("FreeBuyRandomIndex", 5);
    Boot(BoardWith(13));
    OpenShop();
    ASSERT_EQ(rows().kinds[5], FortBuyType::AD);
    const float gold = Gold::ReadBalance();
    Press(6, "AdBtn");  // the desktop answers the video at once, watched
    driver.RunSeconds(0.5);
    // One video fills both free slots with level 6, costs no gold and leaves the row's purchase
    // counter alone.
    EXPECT_EQ(board().SlotLevel(13), 6);
    EXPECT_EQ(board().SlotLevel(14), 6);
    EXPECT_EQ(SavedLevels()[14], 6);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold);
    EXPECT_EQ(prefs().GetInt("buyTimes5"), 0);
    // The claim uses up both kinds of free row, and the drawn distance is cleared so that the next
    // one is drawn anew.
    for (const char* key : {"FreeBuy", "FreeBuyRandom", "FreeBuyRandomIndex"}) EXPECT_EQ(prefs().GetInt(key), 0) << key;
    EXPECT_FALSE(quickBuy().shop->IsActiveSelf()) << "the claim closes the page";
    // With the page closed no pop may stay counted, and game time has to run again.
    EXPECT_EQ(Gold::PopCount(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(FortShop, TheFreeBuyTimerRaisesTheTimersRowAfter30Seconds) {
    prefs().SetInt("maxFortLv", 10);
    Boot();
    // The page stays closed here, so game time runs. The flag must still be 0 after 27 seconds and
    // set after 30.
    driver.RunSeconds(27.0);
    EXPECT_EQ(prefs().GetInt("FreeBuyRandom"), 0);
    driver.RunSeconds(3.0);
    EXPECT_EQ(prefs().GetInt("FreeBuyRandom"), 1);
    EXPECT_NE(Kinds().find('A'), std::string::npos) << "the rows were refreshed";
}

// The level-up offer opened by a gold row keeps the level and price it showed; either answer
// tests the board and the gold again.
TEST_F(FortShop, TheOfferFromARow) {
    prefs().SetInt("maxFortLv", 11);
    // A counter this high makes the next gold purchase open the offer in place of buying.
    prefs().SetInt("FortLevelUp", 10);
    prefs().SetInt("star", 5);
    Boot(BoardWith(12));
    OpenShop();
    Gold::WriteBalance(1.0e6f);
    rows().UpdateShop();
    // Read before the press, so the later charge can be compared with the price the row showed.
    const float price = rows().fortCurPrice[6];
    Press(7, "CoinBtn");
    ASSERT_TRUE(offer().IsOpen());
    EXPECT_EQ(offer().offeredLevel, 7);
    // Opening the offer resets the counter, which is why the test sets it again before each
    // further offer.
    EXPECT_EQ(prefs().GetInt("FortLevelUp"), 0);
    EXPECT_EQ(Forts(), 12) << "the offer replaces the purchase";
    // Its figures: names, levels, attacks in the money form, rates as plain numbers.
    EXPECT_EQ(offer().lastName->key, "PlantFort7");
    EXPECT_EQ(offer().newName->key, "PlantFort8");
    EXPECT_EQ(offer().lastLevel->text, "Lv.7");
    EXPECT_EQ(offer().newLevel->text, "Lv.8");
    EXPECT_EQ(offer().lastAtk->text, "320");
    EXPECT_EQ(offer().newRate->text, "0.5");

    driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/diamondBtn");
    driver.RunFrames(1);
    EXPECT_FALSE(offer().IsOpen());
    EXPECT_EQ(board().SlotLevel(12), 8) << "accepted: a level higher";
    EXPECT_EQ(prefs().GetInt("star"), 0) << "exactly 5 diamonds leave 0";
    // Accepting costs the gold price of level 7 as well as the diamonds, and counts as a purchase
    // of level 7 although a level 8 fort is placed.
    EXPECT_NEAR(Gold::ReadBalance(), 1.0e6f - price, 1.0f);
    EXPECT_EQ(prefs().GetInt("buyTimes6"), 1);
    EXPECT_EQ(SavedLevels()[12], 8);
    driver.RunSeconds(0.3);
    EXPECT_FALSE(quickBuy().shop->IsActiveSelf()) << "accepting closes the page";

    // Declined: the row's level as an ordinary purchase.
    OpenShop();
    prefs().SetInt("FortLevelUp", 10);
    driver.RunSeconds(0.25);
    Press(7, "CoinBtn");
    ASSERT_TRUE(offer().IsOpen());
    driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/closeBtn");
    driver.RunFrames(1);
    EXPECT_EQ(board().SlotLevel(13), 7);

    // Opened with one free slot, which fills before the answer: nothing bought or charged.
    prefs().SetInt("FortLevelUp", 10);
    driver.RunSeconds(0.25);
    Press(7, "CoinBtn");
    ASSERT_TRUE(offer().IsOpen());
    prefs().SetInt("star", 5);
    board().SaveFort();
    // Puts a fort into slot 14 while the offer is open, so the free slot it was opened with is
    // gone.
    bulwark::FortGenerate3D::Instance()->GenerateFort(14, "Forts/Fort1");
    const float gold = Gold::ReadBalance();
    const int bought = prefs().GetInt("buyTimes6");
    driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/diamondBtn");
    driver.RunFrames(1);
    EXPECT_TRUE(offer().IsOpen()) << "the board is tested before diamonds are charged";
    EXPECT_EQ(prefs().GetInt("star"), 5);
    // Closing counts as declining and tries the ordinary purchase, which the full board refuses as
    // well. That makes a second FortFull toast.
    offer().ClosePop();
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold);
    EXPECT_EQ(prefs().GetInt("buyTimes6"), bought);
    const auto toasts = ToastKeys();
    EXPECT_GE(std::count(toasts.begin(), toasts.end(), "FortFull"), 2);
}

TEST_F(FortShop, TheOfferFromARowOnShortGold) {
    prefs().SetInt("maxFortLv", 11);
    prefs().SetInt("FortLevelUp", 10);
    prefs().SetInt("star", 5);
    Boot();
    OpenShop();
    Gold::WriteBalance(1.0e6f);
    rows().UpdateShop();
    Press(7, "CoinBtn");
    ASSERT_TRUE(offer().IsOpen());
    // The offer was opened with enough gold, so both ways of accepting must look at the balance
    // again and not rely on the first check.
    Gold::WriteBalance(10.0f);  // spent elsewhere while the offer was open
    driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/diamondBtn");
    driver.RunFrames(1);
    // The sound shows that gold was the reason for the refusal, and the diamonds are still there
    // because gold is tested first.
    EXPECT_TRUE(HeardShortGold());
    EXPECT_EQ(prefs().GetInt("star"), 5);
    driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/adBtn");
    driver.RunFrames(1);
    EXPECT_TRUE(offer().IsOpen()) << "no video is asked for";
    offer().ClosePop();
    driver.RunFrames(1);
    EXPECT_EQ(Forts(), 0);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), 10.0f);
}

// Adds nothing to the fixture; it gives the offers opened from the quick buy a test suite name of
// their own.
class QuickBuyOffer : public FortShop {};

TEST_F(QuickBuyOffer, KeepsTheLevelAndPriceItOpenedWith) {
    prefs().SetInt("maxFortLv", 11);
    prefs().SetInt("FortLevelUp", 20);
    Boot();
    Gold::WriteBalance(1.0e9f);
    // The balance was written directly, so the quick buy needs a refresh before its price and
    // state are read.
    quickBuy().Refresh();
    const float price = quickBuy().curPrice;
    driver.Tap("ShootShopBuy_Button");
    driver.RunFrames(1);
    ASSERT_TRUE(offer().IsOpen());
    EXPECT_EQ(offer().offeredLevel, 7);
    EXPECT_EQ(offer().lastAtk->text, "320");
    // The quick buy's offer moves on (the top level rose), the pop's does not.
    prefs().SetInt("maxFortLv", 14);
    // Moves the quick buy to another fort while the offer is open. Accept must still place level
    // 8, charge the old price and count the purchase under index 6.
    quickBuy().Refresh();
    ASSERT_NE(quickBuy().quickBuyIndex, 6);
    offer().Accept();
    driver.RunFrames(1);
    EXPECT_EQ(board().SlotLevel(0), 8);
    // A float near one billion moves in steps of 64, so the check allows a difference of 1000.
    EXPECT_NEAR(Gold::ReadBalance(), 1.0e9f - price, 1.0e9f * 1e-6f);
    EXPECT_EQ(prefs().GetInt("buyTimes6"), 1);
    EXPECT_EQ(SavedLevels()[0], 8);
}

TEST_F(QuickBuyOffer, AFullBoardOrShortGoldBuysNothingEitherWay) {
    for (const bool full : {true, false}) {
        prefs().SetInt("maxFortLv", 11);
        prefs().SetInt("FortLevelUp", 20);
        // The second pass boots again with the same store. BoardWith(14) does not write slot 14,
        // so a fort saved there by the first pass would remain without this.
        for (int i = 0; i < 15; ++i) prefs().SetInt(bulwark::Plantform3D::SlotKey(i), 0);
        Boot(BoardWith(14));
        Gold::WriteBalance(1.0e9f);
        quickBuy().Refresh();
        driver.Tap("ShootShopBuy_Button");
        driver.RunFrames(1);
        ASSERT_TRUE(offer().IsOpen()) << full;
        // The offer opens with a free slot and enough gold; now one of the two is taken away
        // before the answer.
        if (full)
            bulwark::FortGenerate3D::Instance()->GenerateFort(14, "Forts/Fort1");
        else
            Gold::WriteBalance(0.5f * quickBuy().curPrice);
        const float gold = Gold::ReadBalance();
        const int forts = Forts();
        offer().Accept();
        driver.RunFrames(1);
        EXPECT_EQ(Forts(), forts) << full;
        EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold) << full;
        EXPECT_EQ(prefs().GetInt("buyTimes6"), 0) << full;
        // Sets the counter again, so that the second tap meets the conditions for an offer.
        prefs().SetInt("FortLevelUp", 20);
        quickBuy().Refresh();
        // The pass with short gold needs its money back, or the tap below could not open the
        // offer.
        if (!full) Gold::WriteBalance(1.0e9f), quickBuy().Refresh();
        driver.Tap("ShootShopBuy_Button");
        driver.RunFrames(1);
        if (full) {
            EXPECT_FALSE(offer().IsOpen()) << "a full board opens no offer";
            // With no offer open there is nothing to decline, so the full pass ends here.
            continue;
        }
        ASSERT_TRUE(offer().IsOpen());
        Gold::WriteBalance(0.5f * quickBuy().curPrice);
        offer().ClosePop();  // declined: the ordinary purchase, tested the same way
        driver.RunFrames(1);
        EXPECT_EQ(Forts(), forts);
        EXPECT_EQ(prefs().GetInt("BuyFortCount"), 0);
        EXPECT_TRUE(HeardShortGold());
    }
}

TEST_F(QuickBuyOffer, DeclinedAfterAFailedVideoOnAFullBoard) {
    // The host that answers with a skipped video is set before Boot, so the advert button gets an
    // unwatched video and no reward.
    engine.Get<engine::Application>().isEditor = false;
    bulwark::sdk::DesktopHostSettings settings;
    settings.adAnswer = bulwark::sdk::AdAnswer::Skip;
    engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    prefs().SetInt("maxFortLv", 11);
    prefs().SetInt("FortLevelUp", 20);
    Boot(BoardWith(14));
    Gold::WriteBalance(1.0e9f);
    quickBuy().Refresh();
    driver.Tap("ShootShopBuy_Button");
    driver.RunFrames(1);
    ASSERT_TRUE(offer().IsOpen());
    driver.Tap("Canvas/FortLevelUp/fortLevelUpPop/adBtn");
    // Leaves time for the video's answer to arrive. The pop must stay, and slot 14 must still be
    // empty.
    driver.RunSeconds(3.0);
    EXPECT_TRUE(offer().IsOpen()) << "a failed video leaves the pop";
    EXPECT_EQ(board().SlotLevel(14), 0);
    bulwark::FortGenerate3D::Instance()->GenerateFort(14, "Forts/Fort2");  // the game ran on
    driver.RunSeconds(1.0);
    const float gold = Gold::ReadBalance();
    // Declining tries the ordinary purchase on a board that has filled up since the offer opened,
    // so neither gold nor counter may change.
    offer().ClosePop();
    driver.RunFrames(1);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold);
    EXPECT_EQ(prefs().GetInt("buyTimes6"), 0);
}

TEST_F(FortShop, CreditsRefreshTheOpenPage) {
    prefs().SetInt("maxFortLv", 10);
    Boot();
    OpenShop();
    EXPECT_TRUE(Part(2, "CoinBtn")->GetComponent<engine::Button>()->IsInteractable());
    // A direct write does not refresh the rows, so the button changes only through the diamond
    // credit that follows.
    Gold::WriteBalance(200.0f);  // written behind the page's back
    bulwark::Diamond::Instance()->GetDiamond(1);
    EXPECT_FALSE(Part(2, "CoinBtn")->GetComponent<engine::Button>()->IsInteractable()) << "a diamond credit re-tests the rows";
    Gold::WriteBalance(1.0e6f);
    bulwark::FlyDiamond::Instance()->GenerateFlyGoldWithPos(1.0f, false);
    driver.RunFrames(1);
    // The open page holds the time scale at 0, under which a credit that waits in game time would
    // not land.
    engine::Time::SetTimeScale(1.0f);  // the credit waits in game time
    driver.RunSeconds(1.1);
    EXPECT_TRUE(Part(2, "CoinBtn")->GetComponent<engine::Button>()->IsInteractable()) << "so does a landing credit";
}

}  // namespace
