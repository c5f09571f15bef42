/*
 * Checks which links reach the handler, and that quit and screen size requests end up in the
 * application's fields.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

TEST(Application, OpensOnlyWellFormedLinksThroughTheHandler) {
    engine::Application app;
    std::vector<std::string> opened;
    app.openUrlHandler = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_TRUE(app.OpenUrl("https://example.org/privacy?a=1&b='x'; rm -rf ~"));
    for (const char* bad : {"", "--help", "https://a\nb", "https://a\x7f"}) {
        EXPECT_FALSE(app.OpenUrl(bad)) << bad;
        // A refused link is still recorded here, although the handler is not called for it.
        EXPECT_EQ(app.lastOpenedUrl, bad);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy?a=1&b='x'; rm -rf ~"});

    app.Quit();
    EXPECT_TRUE(app.quitRequested);
    app.SetScreenSize(0, 700);
    // Sizes are raised to at least 1, so a width of 0 becomes 1.
    EXPECT_EQ(app.screenWidth, 1);
    EXPECT_EQ(app.screenHeight, 700);
}
