/*
 * In developer builds, a script taps the hidden code, types a league into the cheat panel and
 * reads back the saved key. The test is compiled only when BULWARK_DEVELOPER is nonzero, which is
 * why the header defining it comes before the check.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/foundation/utility/DeveloperBuild.h"
#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <string>

using namespace testutil;

#if BULWARK_DEVELOPER

namespace {

// One `tap` line for each press, so the count is exactly the number of presses the game receives.
std::string Taps(const char* path, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += std::string("tap ") + path + "\n";
    return out;
}

// The first line with the key wins. Without one the result is -1, which cannot equal the expected
// league.
int PrefValue(const std::vector<nlohmann::json>& lines, const std::string& key) {
    for (const auto& j : lines)
        if (j.value("key", "") == key) return j["value"].get<int>();
    return -1;
}

}  // namespace

// The hidden code opens the cheat panel; the league typed there is kept within the leagues.
TEST(DeveloperPanelsScript, TheCodeThenALeagueTypedIntoTheCheatPanel) {
    // The code is 4, 7 and 3 taps on the three points, in that order.
    const auto dir = FreshDir("cheat");
    const auto script = WriteFile(dir / "script.txt", SettledTutorialScript() + "boot\nrun 1\n" +
                                                          Taps("Canvas/CheatBtn/point1", 4) + Taps("Canvas/CheatBtn/point2", 7) +
                                                          Taps("Canvas/CheatBtn/point3", 3) +
                                                          "run 0.3\n"
                                                          "type Canvas/Cheat/rand 60\n"
                                                          "tap Canvas/Cheat/randBtn\n"
                                                          "print pref league\nquit\n");
    const auto r = RunGame("--headless --data-dir '" + (dir / "data").string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    // 60 was typed; the saved league stops at 45.
    EXPECT_EQ(PrefValue(JsonLines(r.out), "league"), 45) << r.out;
}

#endif
