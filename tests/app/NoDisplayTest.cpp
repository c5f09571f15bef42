/*
 * Starts the game with no display to open a window on, and checks that it exits with status 1 and
 * names the --headless option.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/common/RunBinary.h"

#include <cstdio>

TEST(NoDisplay, WindowRunPointsToHeadlessAndFails) {
    const auto dir = testutil::FreshDir("no-display");
    // The error stream is merged into the pipe, so the hint is found whichever stream carries it.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(BULWARK_BINARY) +
                            "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int raw = pclose(p);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}
