/*
 * Tests the store's diamond exchange on a landscape screen, and the refusal of malformed screen
 * sizes. The exchange script opens the sub-page, types an amount, exchanges it, then types too
 * large an amount, printing the state between steps. The four prints are read by index.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

// The store's exchange driven from a script on a landscape screen: a typed choice, the
// counting sub-page in `print object Gold`, and the exchange itself.
TEST(PagesScript, ATypedChoiceIsExchangedAndTheSubPageCountsOnce) {
    auto dir = FreshDir("pages-script");
    auto script = WriteFile(dir / "store.txt", SettledTutorialScript() +
                                                   "set star int 10\n"
                                                   "boot\n"
                                                   "show Canvas/StorePage\n"
                                                   "tap Canvas/StorePage/panel/exchange/exchangeBtn\n"
                                                   "tap Canvas/StorePage/panel/exchange/exchangeBtn\n"
                                                   "run 0.5\n"
                                                   "print object Gold\n"
                                                   "type Canvas/StorePage/exchangePage/panel/choose/inputField 7\n"
                                                   "print object Canvas/StorePage/exchangePage\n"
                                                   "tap Canvas/StorePage/exchangePage/panel/exchangeBtn\n"
                                                   "print pref star\n"
                                                   "type Canvas/StorePage/exchangePage/panel/choose/inputField 999\n"
                                                   "print object Canvas/StorePage/exchangePage\n"
                                                   "quit\n");
    auto r = RunGame("--seed 1 --size 1280x720 --data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // The exchange button is tapped twice with no time run between the taps, so the second lands
    // while the first opening is still under way and must not count again.
    EXPECT_EQ(lines[0]["gold"]["popCount"], 1) << "two presses, one opening";
    EXPECT_EQ(lines[1]["exchangePop"]["curDiamondNum"], 7);
    // Of the 10 seeded stars, 7 are exchanged and 3 remain. That remainder is also the cap for the
    // 999 typed next.
    EXPECT_EQ(lines[2]["value"], 3);
    EXPECT_EQ(lines[3]["exchangePop"]["curDiamondNum"], 3) << "a typed number above the balance chooses all";
}

TEST(PagesScript, AWrongSizeIsRefused) {
    // The bad sizes are a missing height, a zero width, an empty height, letters in place of
    // numbers, and a third dimension. Each must end in status 2, the same as other command-line
    // errors.
    for (const char* size : {"540", "0x960", "540x", "axb", "540x960x2"})
        EXPECT_EQ(RunGame(std::string("--headless --seconds 0 --size ") + size).status, 2) << size;
}
