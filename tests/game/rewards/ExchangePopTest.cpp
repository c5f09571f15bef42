/*
 * Checks the store's diamonds-for-gold exchange: how buttons and typed text become a choice, how
 * the balance limits it and what an exchange pays. Each table case boots the scene with its own
 * saved diamonds, opens the store and then its sub-page, plays its steps through the fixture and
 * compares the end state of the pop, the field and both balances. A second test counts the field's
 * change events to tell typing from the pop's own redraws. The number parser is tested alone,
 * without a scene.
 */
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Text.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/Gold.h"
#include "game/foundation/StorePage.h"
#include "game/rewards/ExchangePop.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using bulwark::ExchangePop;
using bulwark::Gold;

namespace {

constexpr const char* kPop = "Canvas/StorePage/exchangePage";

// The store's exchange sub-page opened as a player opens it, with a balance of diamonds.
class ExchangePopTest : public testutil::MainSceneTest {
public:  // the table's steps call these
    ExchangePopTest() { engine::InstallPointerRoute(driver, engine); }

    // The diamonds are saved before the boot so that the scene starts with them. The store must be
    // opened before its sub-page. The reference returned belongs to the scene of this boot, so a
    // caller that opens again has to take the new one.
    ExchangePop& Open(int diamonds) {
        prefs().SetInt("star", diamonds);
        Boot();
        auto* store = driver.Find("Canvas/StorePage")->GetComponent<bulwark::StorePage>();
        store->Open();
        driver.RunSeconds(0.5);
        store->OpenExchangePage();  // the page's button refuses a balance of 0: open it directly
        driver.RunSeconds(0.5);
        return *driver.Find(kPop)->GetComponent<ExchangePop>();
    }
    engine::InputField& Field() { return *driver.Find(std::string(kPop) + "/panel/choose/inputField")->GetComponent<engine::InputField>(); }
    // A failed tap records a fatal failure but leaves only this helper; the steps that called it
    // still run on.
    void Press(const char* button) { ASSERT_TRUE(driver.Tap(std::string(kPop) + "/panel/choose/" + button)) << button; }
    void Exchange() {
        ASSERT_TRUE(driver.Tap(std::string(kPop) + "/panel/exchangeBtn"));
        driver.RunFrames(1);
    }
    // Typing replaces the field's text as a player's edit does, raising its change event.
    void Type(const std::string& text) { Field().SetText(text); }
    int Star() { return prefs().GetInt("star", 0); }
    ExchangePop& Pop() { return *driver.Find(kPop)->GetComponent<ExchangePop>(); }
};

struct Case {
    const char* name;
    int diamonds;
    // Takes the fixture as an argument, so the table's lambdas need no capture.
    std::function<void(ExchangePopTest&)> play;
    int chosen;     ///< diamonds chosen at the end
    int left;       ///< the balance at the end
    int exchanged;  ///< diamonds turned into gold
};

}  // namespace

TEST_F(ExchangePopTest, ChoicesAreClampedToTheBalanceAndExchangesPayTheRateTakenAtOpening) {
    // The limits apply to the wide number before it is narrowed: 4294967303 cut to 32 bits would
    // be 7, while the table expects all 50 diamonds. Negative input of any length ends at 0. After
    // an exchange the choice stays as far as the remaining balance allows: 10 of 50 twice leaves
    // 30 with 10 still chosen, but 30 of 30 leaves nothing, so the choice falls to 0.
    const Case cases[] = {
        {"no diamonds", 0,
         [](ExchangePopTest& t) {
             t.Press("maxBtn");
             t.Press("addBtn");
             t.Type("5");
             t.Exchange();
         },
         0, 0, 0},
        {"999 of 50", 50, [](ExchangePopTest& t) { t.Type("999"); }, 50, 50, 0},
        {"-5", 50, [](ExchangePopTest& t) { t.Type("-5"); }, 0, 50, 0},
        {"a 30-digit number", 50, [](ExchangePopTest& t) { t.Type("123456789012345678901234567890"); }, 50, 50, 0},
        {"a 30-digit negative number", 50, [](ExchangePopTest& t) { t.Type("-123456789012345678901234567890"); }, 0, 50, 0},
        {"2^32 + 7 does not wrap", 50, [](ExchangePopTest& t) { t.Type("4294967303"); }, 50, 50, 0},
        {"one less than none, one more, all", 50,
         [](ExchangePopTest& t) {
             // The choice runs 0, 1, 2, 50, 50: the first press cannot go below zero and the last
             // cannot pass the balance.
             t.Press("reduceBtn");
             t.Press("addBtn");
             t.Press("addBtn");
             t.Press("maxBtn");
             t.Press("addBtn");
         },
         50, 50, 0},
        {"30 of 30", 30,
         [](ExchangePopTest& t) {
             t.Type("30");
             t.Exchange();
         },
         0, 0, 30},
        {"10 of 50 twice", 50,
         [](ExchangePopTest& t) {
             t.Type("10");
             t.Exchange();
             EXPECT_EQ(t.Pop().curDiamondNum, 10) << "kept for a second exchange";
             t.Exchange();
         },
         10, 30, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangePop& pop = Open(c.diamonds);
        // Worked out independently of the pop, from the sunflower's coin value just after opening;
        // the payments below are checked against this figure.
        const float rate = 144.0f * bulwark::SunFlower::Instance()->GetCoin();
        EXPECT_FLOAT_EQ(pop.exchangeRate, rate);
        const float gold = Gold::ReadBalance();
        c.play(*this);
        EXPECT_EQ(pop.curDiamondNum, c.chosen);
        EXPECT_EQ(Field().GetText(), std::to_string(c.chosen));
        EXPECT_FLOAT_EQ(pop.curCoinNum, rate * static_cast<float>(c.chosen));
        EXPECT_EQ(Star(), c.left);
        EXPECT_EQ(pop.totalDiamond, c.left);
        // The payment is the difference of two float balances, so rounding can take part of it.
        // The tolerance of one gold grows with the rate to cover larger sums.
        EXPECT_NEAR(Gold::ReadBalance() - gold, rate * static_cast<float>(c.exchanged), 1.0f + rate * 1e-5f);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the store page keeps the game paused";
        EXPECT_EQ(Gold::PopCount(), 2) << "the pop counts itself nowhere: the store page and its sub-page";
    }
}

// The pop's own writes into the field (the opening's "0", each redraw) raise no change event,
// so a redraw never re-enters the typing path; the rate stays the one taken at opening.
TEST_F(ExchangePopTest, RedrawsRaiseNoChangeEventAndTheRateStaysWhileOpen) {
    ExchangePop& pop = Open(20);
    int events = 0;
    Field().onValueChanged.AddListener(&pop, [&events](const std::string&) { ++events; });
    const float rate = pop.exchangeRate;
    Press("maxBtn");
    Press("reduceBtn");
    pop.RefreshUI();
    // Three redraws have happened by now: the maximum set 20, the reduce button 19, and RefreshUI
    // drew the same choice again.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Field().GetText(), "19");
    Type("7");
    // If the redraw that follows the typed 7 raised the event as well, this count would be higher
    // than 1.
    EXPECT_EQ(events, 1) << "only the typed text";
    EXPECT_EQ(pop.curDiamondNum, 7);
    // The parser returns no value for a lone sign, so the choice stays at 7 and the field is not
    // rewritten. Putting "7" back here would make it impossible to type a negative number.
    Type("-");  // on the way to a negative number: no whole number yet
    EXPECT_EQ(pop.curDiamondNum, 7);
    EXPECT_EQ(Field().GetText(), "-");
    prefs().SetInt("maxFortLv", 30);  // progress while the pop stays open
    driver.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(pop.exchangeRate, rate);
}

// The whole text must be a number: an optional sign, then digits. An empty text, a sign alone, a
// space, a decimal point or an exponent gives no value, which differs from a valid 0. Too large a
// number is not rejected but held at the limit, so 9223372036854775808 reads as one less. The
// lower limit is -kMax, one above the type's minimum.
TEST(ExchangePopParse, WholeNumbersOfAnyLengthSaturateAtTheSixtyFourBitRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> n;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (const Case& c : {Case{"0", 0}, Case{"42", 42}, Case{"-5", -5}, Case{"+3", 3}, Case{"9223372036854775807", kMax},
                          Case{"9223372036854775808", kMax}, Case{"123456789012345678901234567890", kMax},
                          Case{"-123456789012345678901234567890", -kMax}, Case{"", std::nullopt}, Case{"-", std::nullopt},
                          Case{"1e3", std::nullopt}, Case{" 1", std::nullopt}, Case{"12.5", std::nullopt}})
        EXPECT_EQ(ExchangePop::ParseCount(c.text), c.n) << c.text;
}
