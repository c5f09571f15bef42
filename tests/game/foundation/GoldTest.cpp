/*
 * Covers the gold balance, which lives as text in the preferences and is read, changed and written
 * back by each credit or charge, and the counters kept beside it. A test usually prepares the
 * save, calls Start to build the components and run their first frame, then acts and compares the
 * saved text with the two labels. Many expected values depend on single-precision arithmetic and
 * on storing seven significant digits, so they differ from exact sums.
 */
#include "game/foundation/Gold.h"

#include "engine/core/Log.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/RecorderKey.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

class GoldTest : public testutil::EngineTest {
protected:
    // A main scene as far as gold needs it: the counters, the balance and one label of each form.
    Gold* Start() {
        // Awards or balances that the start-up refresh should see must be saved before this runs;
        // values saved later only count from the next credit or charge.
        auto* go = scene().CreateGameObject("Gold");
        data = go->AddComponent<DataManager>();
        gold = go->AddComponent<Gold>();
        labels[0] = gold->AddLabel(Gold::LabelForm::Dollar, [this](const std::string& s) { dollarLabel = s; });
        labels[1] = gold->AddLabel(Gold::LabelForm::Plain, [this](const std::string& s) { plainLabel = s; });
        Frames(1);  // Start: the start-up refresh
        return gold;
    }
    std::string Stored() { return engine.GetPrefs().GetString(RecorderKey::Gold); }
    // Writes behind the component's back: the labels keep their old text until gold next changes.
    // It works on a running game because the balance is taken from the save each time, not from a
    // cached field.
    void SetBalance(const char* text) { engine.GetPrefs().SetString(RecorderKey::Gold, text); }

    Gold* gold = nullptr;
    DataManager* data = nullptr;
    std::string dollarLabel, plainLabel;
    // These keep the two label callbacks registered for as long as the fixture lives.
    engine::Subscription labels[2];
};

}  // namespace

TEST_F(GoldTest, FirstStartStoresAThousandAndShowsIt) {
    EXPECT_FALSE(engine.GetPrefs().HasKey(RecorderKey::Gold));
    Start();
    EXPECT_EQ(Stored(), "1000");
    EXPECT_EQ(dollarLabel, "$1,000");
    EXPECT_EQ(plainLabel, "1,000");
    EXPECT_EQ(Gold::Instance(), gold);
}

TEST_F(GoldTest, PendingAwardsArePaidOnceAtStart) {
    engine.GetPrefs().SetFloat(RecorderKey::BossChallengeAward, 5000);
    engine.GetPrefs().SetFloat(RecorderKey::BossChallengeRankAward, 10000);
    engine.GetPrefs().SetFloat("PlayerBuffData10", 50);  // the start-up payment takes no income buff
    Start();
    // 1000 from the first start + 5000 + 10000 = 16000; the 50 % income buff would have made it
    // more.
    EXPECT_EQ(Stored(), "16000");
    // The default of -1 tells an award that was set to zero from one whose key is gone. The zero
    // is what stops a second start from paying again.
    EXPECT_EQ(engine.GetPrefs().GetFloat(RecorderKey::BossChallengeAward, -1), 0.0);
    EXPECT_EQ(engine.GetPrefs().GetFloat(RecorderKey::BossChallengeRankAward, -1), 0.0);
    gold->UpdateGold();  // a second start
    EXPECT_EQ(Stored(), "16000");
}

TEST_F(GoldTest, CreditsTakeTheIncomeBuffAndChargesTheDiscount) {
    Start();
    SetBalance("2000");
    engine.GetPrefs().SetFloat("PlayerBuffData10", 25);
    gold->GetGold(100);
    // 100 with a 25 % buff is 125, so 2000 becomes 2125.
    EXPECT_EQ(Stored(), "2125");
    EXPECT_EQ(dollarLabel, "$2,125");

    engine.GetPrefs().SetFloat(RecorderKey::rankAddition_DISCOUNT, 30);
    gold->UseGold(1000);
    // A 30 % discount turns 1000 into 700, and 2125 − 700 = 1425. The cost counter holds the
    // discounted amount and is saved by the charge itself, with no call to SaveData.
    EXPECT_EQ(Stored(), "1425");
    EXPECT_EQ(data->GlodCost, 700.0f);
    EXPECT_EQ(engine.GetPrefs().GetString(RecorderKey::GlodCost), "700");
    EXPECT_EQ(plainLabel, "1,425");
}

TEST_F(GoldTest, ArithmeticIsSinglePrecision) {
    Start();
    // 16777216 + 1 is 16777216 in single precision (a double would keep the 1).
    SetBalance("16777216");
    gold->GetGold(1);
    EXPECT_EQ(Stored(), "16777220");  // and stored with seven significant digits
    // A discount of 33.3 % on 999: (100 − 33.3) × 999 / 100 formed in floats is 666.332947
    // (in doubles it would be 666.333, and the charge would be kept as "666.333").
    SetBalance("100000");
    engine.GetPrefs().SetFloat(RecorderKey::rankAddition_DISCOUNT, 33.3);
    gold->UseGold(999);
    // The balance is kept whole: 100000 − 666.33 = 99333.67 is stored as 99334, while the cost
    // counter keeps its fraction.
    EXPECT_EQ(Stored(), "99334");
    EXPECT_FLOAT_EQ(data->GlodCost, 666.332947f);
    EXPECT_EQ(engine.GetPrefs().GetString(RecorderKey::GlodCost), "666.3329");
}

TEST_F(GoldTest, SpendingEverythingStoresZeroAndANegativeBalanceLastsUntilTheNextStart) {
    Start();
    SetBalance("500");
    gold->UseGold(500);
    EXPECT_EQ(Stored(), "0");
    // A stored zero is a real balance, not a first start: the credit gives 40, not 1040.
    gold->GetGold(40);
    EXPECT_EQ(Stored(), "40");
    gold->UseGold(100);
    EXPECT_EQ(Stored(), "-60");
    EXPECT_EQ(dollarLabel, "$-60");
    // The start-up refresh raises -60 to 0 and doesn't hand out the starting 1000 again.
    gold->UpdateGold();
    EXPECT_EQ(Stored(), "0");
    EXPECT_EQ(dollarLabel, "$0");
}

TEST_F(GoldTest, NineDigitBalanceIsStoredWithSevenDigitsAndShownInThousands) {
    SetBalance("123456789");
    Start();
    // The start-up refresh already rewrites the save in its rounded form. The label then drops the
    // last three digits without rounding: 123456800 shows as 123,456K, not 123,457K.
    EXPECT_EQ(Stored(), "123456800");
    EXPECT_EQ(dollarLabel, "$123,456K");
}

TEST_F(GoldTest, UnparsableBalanceReadsAsZeroWithALogLineAndTheSaveIsUntouched) {
    SetBalance("12abc");
    // An unrelated saved value, there to show that the bad balance doesn't cost the player the
    // rest of the save.
    engine.GetPrefs().SetInt(RecorderKey::maxFortLv, 7);
    std::vector<std::string> warnings;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view m) {
        if (level >= engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    EXPECT_EQ(Gold::ReadBalance(), 0.0f);
    // Removed before the first assertion that can leave the test, because the sink refers to the
    // local vector. It also keeps warnings from the later Start out of the count.
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("12abc"), std::string::npos);
    EXPECT_EQ(Stored(), "12abc");  // nothing rewritten by a read
    EXPECT_EQ(engine.GetPrefs().GetInt(RecorderKey::maxFortLv), 7);
    Start();
    gold->GetGold(10);
    // The unreadable text counted as 0, and the credit replaces it with a proper number.
    EXPECT_EQ(Stored(), "10");
}

TEST_F(GoldTest, RefreshListenersRunAfterEveryCreditAndCharge) {
    Start();
    int refreshes = 0;
    std::string seen;
    auto listening = gold->AddRefreshListener([&] {
        ++refreshes;
        seen = Stored();
    });
    gold->GetGold(5);
    gold->UseGold(5);
    EXPECT_EQ(refreshes, 2);
    // 1000 + 5 − 5. A listener called before the charge was written would have seen 1005.
    EXPECT_EQ(seen, "1000");  // listeners see the balance already written
}

TEST_F(GoldTest, EffectCreditPulsesAndAsksForARefreshOnlyWhenThePulseEnds) {
    Start();
    auto* icon = scene().CreateGameObject("coinImage");
    auto* label = scene().CreateGameObject("curGoldTxt");
    // A resting size other than 1 shows that the pulse scales relative to the label's own size:
    // the peak of 2.4 is 2 × 1.2.
    label->GetTransform()->SetLocalScale({2, 2, 2});
    gold->SetCoinImage(icon->GetTransform());
    gold->SetTopLabel(label->GetTransform());
    int refreshes = 0, pulseEnds = 0;
    auto refreshing = gold->AddRefreshListener([&] { ++refreshes; });
    auto pulsing = gold->AddPulseEndListener([&] { ++pulseEnds; });
    gold->GetGoldEffect(100);
    EXPECT_EQ(Stored(), "1100");
    EXPECT_EQ(refreshes, 0);  // no immediate quick-buy refresh
    driver.RunSeconds(0.5);
    EXPECT_NEAR(label->GetTransform()->GetLocalScale().x, 2.4f, 0.05f);
    // A second credit mid-pulse starts again from the resting size, not from the enlarged one.
    gold->GetGoldEffect(100);
    driver.RunSeconds(0.9);
    // The first pulse would have ended 1.0 s after its credit, and 1.4 s have passed. The second
    // credit replaced it, so only one end is reported, about a second after that credit.
    EXPECT_EQ(pulseEnds, 0);
    driver.RunSeconds(0.2);
    EXPECT_EQ(pulseEnds, 1);
    EXPECT_FLOAT_EQ(label->GetTransform()->GetLocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(icon->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_EQ(Stored(), "1200");
}

TEST_F(GoldTest, PopCountStartsAtZeroWithTheSceneAndNeverGoesNegative) {
    // Left over from before the scene; the start below has to clear it.
    Gold::ChangePopCount(3);
    Start();
    EXPECT_EQ(Gold::PopCount(), 0);
    Gold::ChangePopCount(1);
    Gold::ChangePopCount(-1);
    // One decrement too many: the count stops at 0 instead of reaching -1.
    Gold::ChangePopCount(-1);
    EXPECT_EQ(Gold::PopCount(), 0);
}

// The static calls take no engine, yet the count belongs to the one that is alive. The inner block
// destroys the first engine before the second is made, so the 2 goes with it.
TEST(GoldProcess, PopCountIsPerEngine) {
    {
        engine::Engine first;
        Gold::ChangePopCount(2);
        EXPECT_EQ(Gold::PopCount(), 2);
    }
    engine::Engine second;
    EXPECT_EQ(Gold::PopCount(), 0);
}

TEST_F(GoldTest, CountersLoadSaveAndCarryTheKillCount) {
    Start();
    // Loading absent counters gives zeros without writing them, so the keys stay missing until
    // something is saved.
    for (std::string key : {std::string(RecorderKey::DeadZombieCount), std::string(RecorderKey::LoseCount),
                            std::string(RecorderKey::GlodCost)})
        EXPECT_FALSE(engine.GetPrefs().HasKey(key)) << key;
    EXPECT_EQ(data->deadZombieCount, 0);
    int heard = -1;
    data->onDeadZombieValueChanged = [&](int n) { heard = n; };
    ++data->deadZombieCount;
    // The caller raises the count itself; this call only reports the current value, hence 1 and
    // not 2.
    data->DeadZombieAcc();
    EXPECT_EQ(heard, 1);

    data->GlodCost = 12345678.0f;
    data->LoseCount = 3;
    data->SaveData();
    EXPECT_EQ(engine.GetPrefs().GetString(RecorderKey::GlodCost), "1.234568E+07");
    EXPECT_EQ(engine.GetPrefs().GetInt(RecorderKey::LoseCount), 3);

    // A second component in the same engine reads the saved values afresh, which stands in for a
    // restart.
    auto* again = scene().CreateGameObject("Again")->AddComponent<DataManager>();
    EXPECT_EQ(again->GlodCost, 12345680.0f);  // read back rounded to seven digits
    EXPECT_EQ(again->deadZombieCount, 1);
    EXPECT_EQ(again->LoseCount, 3);

    // Unreadable text loads as 0, and loading leaves the text in the save as it was.
    engine.GetPrefs().SetString(RecorderKey::GlodCost, "lots");  // not a number: counts as 0
    EXPECT_EQ(scene().CreateGameObject("Third")->AddComponent<DataManager>()->GlodCost, 0.0f);
    EXPECT_EQ(engine.GetPrefs().GetString(RecorderKey::GlodCost), "lots");
}
