/*
 * Claims the star gift five times through a scripted run of the binary, then compares the stored
 * progress and balance with what two separate panels show. The script is built in three pieces:
 * the stored start and the opening tap, a loop of claim taps, and the prints that the checks read
 * by index.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

// Five star-gift videos from the panel the diamond counter opens: the first step's two, the
// second's three, and the ladder stands at the start of its third step.
TEST(StarShopScript, FiveStarGiftVideosClimbTwoStepsForThirtyOneDiamonds) {
    auto dir = FreshDir("star-gift-script");
    std::string script = SettledTutorialScript() +
                         "set star int 10\n"
                         "boot\n"
                         "run 1\n"
                         "tap Canvas/Topbar/diamondBar\n"
                         "run 0.5\n";
    // The 0.2 s after each tap lets one claim settle before the next.
    for (int i = 0; i < 5; ++i) script += "tap Canvas/starGiftBG/starGift/StarGift/adBtn\nrun 0.2\n";
    script +=
        "print pref giftLevel\n"
        "print pref adViewNumber\n"
        "print pref star\n"
        "print object Canvas/starGiftBG/starGift/StarGift\n"
        "print object Canvas/StarShop/panel/StarGift\n"
        "quit\n";
    auto file = WriteFile(dir / "stargift.txt", script);
    auto r = RunGame("--seed 2 --now 2024-05-06T10:00:00 --data-dir '" + dir.string() + "/data' --script '" + file.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    // Two videos finish step 1 and three finish step 2, so 2 + 3 = 5 taps land exactly on level 3
    // with the video counter back at 0. One tap more or fewer would break both checks.
    EXPECT_EQ(lines[0]["value"], 3);
    EXPECT_EQ(lines[1]["value"], 0);
    EXPECT_EQ(lines[2]["value"], 41) << "10 + 5 + 5 + 7 + 7 + 7";
    for (int i : {3, 4}) {
        EXPECT_EQ(lines[i]["starGift"]["rewardText"], "+10") << lines[i].dump();
        EXPECT_EQ(lines[i]["starGift"]["persent"], "0/5") << lines[i].dump();
    }
}
