/*
 * Runs the game binary as a child process with a script file, then judges the run by its exit
 * status and the JSON text it prints. Each test makes its own directory, writes its scripts there
 * and passes the data directory and script path on the command line. Runs given the same data
 * directory share a save, and runs given different ones start apart. The output checks search the
 * whole text for a substring, so they prove that something was printed but not in which order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/common/RunBinary.h"

using namespace testutil;

TEST(HeadlessScript, PrintsJsonLinesAndKeepsTheSaveAcrossRuns) {
    auto dir = FreshDir("script");
    auto first = WriteFile(dir / "a.txt",
                           "# a player's first session\n"
                           "set Gold string 900\n"
                           "boot\n"
                           "run 0.5\n"
                           "print object Canvas\n"
                           "print timescale\n"
                           "quit\n");
    auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + first.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(R"("name":"Canvas")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"({"timescale":1.0})"), std::string::npos) << r.out;

    // This script sets nothing and does not boot, so the 900 it prints can only come from the save
    // the first run left in the shared data directory. Neither run sets Missing, which is why its
    // type and value are both null.
    auto second = WriteFile(dir / "b.txt", "print pref Gold\nprint pref Missing\n");
    r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + second.string() + "'");
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(R"({"key":"Gold","type":"string","value":"900"})"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"({"key":"Missing","type":null,"value":null})"), std::string::npos) << r.out;
}

TEST(HeadlessScript, ErrorsExitWithStatusTwo) {
    auto dir = FreshDir("script-errors");
    // Each script breaks in its own way: an unknown command, a tap on an object that is not there,
    // a command after quit, a type that set does not take, and a duration that is not a number.
    for (const char* bad : {"jump\n", "boot\ntap NoSuchObject\n", "quit\nrun 1\n", "set K bool 1\n", "run soon\n"}) {
        auto file = WriteFile(dir / "bad.txt", bad);
        auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + file.string() + "'");
        EXPECT_EQ(r.status, 2) << bad;
    }
    EXPECT_EQ(RunGame("--no-such-option").status, 2);
}

// --lang picks the language a player without a saved choice sees.
TEST(HeadlessScript, TheLanguageOptionShowsEachOfTheThreeLanguages) {
    auto dir = FreshDir("script-lang");
    auto script = WriteFile(dir / "s.txt", "boot\nprint object Canvas/shop/title\nquit\n");
    const struct {
        const char* lang;
        const char* shop;
    } cases[] = {{"zh", "商店"}, {"tc", "商店"}, {"en", "Shop"}};
    for (const auto& c : cases) {
        // A data directory per language keeps a choice saved by one run from deciding what the
        // next one shows.
        auto r = RunGame("--data-dir '" + dir.string() + "/" + c.lang + "' --lang " + c.lang + " --script '" + script.string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        // zh and tc expect the same title, so this check only tells English from Chinese; the lose
        // pop below separates the two Chinese scripts.
        EXPECT_NE(r.out.find(std::string("\"text\":\"") + c.shop + "\""), std::string::npos) << c.lang << ": " << r.out;
    }
    // The lose pop's message differs between the two Chinese scripts: one child a language.
    auto lose = WriteFile(dir / "lose.txt",
                          "boot\nprint object Canvas/BossScreens/gameFaildPop/panel/title/TrChinese\n"
                          "print object Canvas/BossScreens/gameFaildPop/panel/title/Chinese\nquit\n");
    auto r = RunGame("--data-dir '" + dir.string() + "/tc' --lang tc --script '" + lose.string() + "'");
    EXPECT_NE(r.out.find("防線被突破了！"), std::string::npos) << r.out;
    r = RunGame("--data-dir '" + dir.string() + "/zh' --lang zh --script '" + lose.string() + "'");
    EXPECT_NE(r.out.find("防线被突破了！"), std::string::npos) << r.out;
}

// A script reaches the developer overlay as a developer does: F1, then its buttons by label.
TEST(HeadlessScript, KeysAndOverlayButtonsByLabel) {
    auto dir = FreshDir("script-overlay");
    auto script = WriteFile(dir / "s.txt", "boot\nkey F1\ntapgui Time\ntapgui 2X\nprint timescale\ntapgui 恢复\nprint timescale\nquit\n");
    auto r = RunGame("--data-dir '" + dir.string() + "/data' --script '" + script.string() + "'");
#if BULWARK_DEVELOPER
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(R"({"timescale":2.0})"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(R"({"timescale":1.0})"), std::string::npos) << r.out;
#else
    EXPECT_EQ(r.status, 2) << r.out;  // a player build has no overlay to press
#endif
    auto bad = WriteFile(dir / "bad.txt", "boot\nkey NoSuchKey\n");
    EXPECT_EQ(RunGame("--data-dir '" + dir.string() + "/data' --script '" + bad.string() + "'").status, 2);
}
