/*
 * Plays the holiday event through the game binary on two chosen dates and reads the printed JSON
 * lines by position. The first run, on 2 October, taps the event open, samples its state once a
 * second, and checks that the stars shown in the result pop were paid into the star count. The
 * second run takes the same data directory to 8 October and checks that the event is shut. A print
 * added to or removed from a script shifts the indexes after it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace testutil;

namespace {

RunResult Play(const std::filesystem::path& dir, const std::string& name, const std::string& now, const std::string& script) {
    auto file = WriteFile(dir / (name + ".txt"), script);
    return RunGame("--seed 5 --now " + now + " --data-dir '" + (dir / "data").string() + "' --script '" + file.string() + "'");
}

// Reads the number on the pop: "+12" gives 12, while "12" or a lone "+" gives -1, which the later
// check for a positive count rejects.
int Stars(const std::string& plus) { return plus.size() > 1 && plus[0] == '+' ? std::stoi(plus.substr(1)) : -1; }

}  // namespace

TEST(HolidayScript, TheSecondOfOctoberOffersTheEventItsStarsReachTheCounterAndTheEighthClosesIt) {
    const auto dir = FreshDir("holiday");
    // Three level-12 forts on the front row fire at the formations.
    std::string text = SettledTutorialScript() +
                       "set star int 10\nset plantform10 int 12\nset plantform11 int 12\nset plantform12 int 12\n"
                       "boot\nrun 1\nprint pref guoqing\nprint object GuoQing\nprint pref star\n"
                       "tap Canvas/GuoQing/guoqing\nrun 1\nprint object GuoQing\nprint object BrickGenerate\n";
    constexpr int kSeconds = 60;
    for (int i = 0; i < kSeconds; ++i) text += "run 1\nprint object GuoQing\n";
    // The last stars fly for up to 2.5 s before they credit.
    text += "run 4\nprint pref guoqing\nprint pref star\nprint object BrickGenerate\nquit\n";
    auto r = Play(dir, "second", "2024-10-02T12:00:00", text);
    ASSERT_EQ(r.status, 0) << r.out;
    const auto lines = JsonLines(r.out);
    // Five prints come before the sampling, one in each of the 60 samples and three after it: 5 +
    // 60 + 3 = 68 lines, with the samples at indexes 5 to 64.
    ASSERT_EQ(lines.size(), 5u + kSeconds + 3u) << r.out;
    EXPECT_EQ(lines[0]["value"], 1) << "the daily reset of 2 October opens the event";
    EXPECT_EQ(lines[1]["buttonShown"], true) << lines[1];
    // Read after boot instead of assuming the seeded 10, so the later sum measures only what was
    // added from here on.
    const int starsBefore = lines[2]["value"].get<int>();
    EXPECT_EQ(lines[3]["buttonShown"], false) << lines[3];
    EXPECT_EQ(lines[3]["counterShown"], true) << lines[3];
    EXPECT_EQ(lines[4]["guoqingState"], 1) << lines[4];
    EXPECT_EQ(lines[4]["waving"], false) << "no waves during the event";

    int popAt = -1;
    for (int i = 0; i < kSeconds && popAt < 0; ++i)
        if (lines[5 + i]["popShown"] == true) popAt = i;
    ASSERT_GE(popAt, 0) << "no result pop in " << kSeconds << " s: " << lines[5 + kSeconds - 1];
    const auto& shown = lines[5 + popAt];
    EXPECT_EQ(shown["counterShown"], false);
    const int won = Stars(shown["popNumber"].get<std::string>());
    EXPECT_GT(won, 0) << shown;
    EXPECT_EQ(won, shown["number"]);

    // The three closing prints sit at indexes 65, 66 and 67: the event pref, the star count and
    // the wave state.
    const auto& end = lines.begin() + 5 + kSeconds;
    EXPECT_EQ((*end)["value"], 0) << "used up for the day";
    EXPECT_EQ((*(end + 1))["value"].get<int>(), starsBefore + won) << "a diamond per star shown";
    EXPECT_EQ((*(end + 2))["waving"], true) << "the waves are back";

    // The 8th: a new day closes the event, even one the 7th left unplayed.
    auto late = Play(dir, "eighth", "2024-10-08T09:00:00",
                     "set guoqing int 1\nboot\nrun 1\nprint pref guoqing\nprint object GuoQing\nquit\n");
    ASSERT_EQ(late.status, 0) << late.out;
    const auto after = JsonLines(late.out);
    ASSERT_EQ(after.size(), 2u) << late.out;
    EXPECT_EQ(after[0]["value"], 0);
    EXPECT_EQ(after[1]["buttonShown"], false) << after[1];
}
