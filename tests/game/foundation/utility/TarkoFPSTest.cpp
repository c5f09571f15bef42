/*
 * Drives the developer overlay's corner taps and its log text directly, without booting a scene.
 * The tap cases feed positions and times straight into the counter component and read its fields
 * back, so no frame and no real clock takes part. The text cases first check the trimming function
 * alone on short strings, then push 2000 lines through the view and check the size and encoding of
 * its buffer.
 */
#include "game/foundation/utility/DeveloperBuild.h"

#if BULWARK_DEVELOPER
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/foundation/utility/TarkoFPS.h"
#include "game/foundation/utility/TarkoToolView.h"

#include <gtest/gtest.h>

namespace {

// Taps in pixels with the origin at the bottom left of a 540 x 960 screen; the label's box
// is about (7, 7, 113, 28), so the corner is x < 241 and y > 960 - 71.
struct Tap {
    float x, y;
    double at;
};

TEST(TarkoFPSTaps, FourQuickCornerTapsFromRestToggleTheSpeedButtons) {
    engine::Engine engine;
    engine.Get<engine::Application>().SetScreenSize(540, 960);
    auto* fps = bulwark::TarkoToolView::Show()->GetGameObject()->AddComponent<bulwark::TarkoFPS>();
    const struct Case {
        const char* what;
        std::vector<Tap> taps;
        bool shown;
        int touchNum;
    } cases[] = {
        {"three quick taps from rest: the first only starts the timing", {{20, 950, 10.0}, {20, 950, 10.2}, {20, 950, 10.4}}, false, 2},
        {"a fourth quick tap toggles", {{20, 950, 10.0}, {20, 950, 10.2}, {20, 950, 10.4}, {20, 950, 10.6}}, true, 0},
        {"a pause of over 0.5 s keeps the count",
         {{20, 950, 10.0}, {20, 950, 10.2}, {20, 950, 11.0}, {20, 950, 11.2}, {20, 950, 11.4}}, true, 0},
        {"a quick tap outside the corner starts over",
         {{20, 950, 10.0}, {20, 950, 10.2}, {300, 500, 10.4}, {20, 950, 10.6}, {20, 950, 10.8}}, false, 2},
        {"just outside the corner's right edge", {{20, 950, 10.0}, {245, 950, 10.2}, {245, 950, 10.4}, {245, 950, 10.6}}, false, 0},
    };
    for (const Case& c : cases) {
        // The count, the flag and the last tap time outlive a case, so they are reset. With the
        // time at 0, the first tap at 10.0 comes more than 0.5 s later and adds nothing; the taps
        // at 10.2, 10.4 and 10.6 then count 1, 2 and 3, and the third counted one toggles and sets
        // the count back to 0.
        fps->touchNum = 0;
        fps->speedBln = false;
        fps->speedTime = 0.0;
        for (const Tap& t : c.taps) fps->Tap(t.x, t.y, t.at);
        EXPECT_EQ(fps->speedBln, c.shown) << c.what;
        EXPECT_EQ(fps->touchNum, c.touchNum) << c.what;
    }
    EXPECT_EQ(fps->GetSpeedLab(), "");
    fps->speedBln = true;
    EXPECT_EQ(fps->GetSpeedLab(), "\nTS:1");
}

TEST(OverlayText, HalvesAtALineStartNeverInsideACharacter) {
    const struct {
        std::string text;
        std::size_t half;
        std::string kept;
    } cases[] = {
        {"\n[0]早上好\n[1]晚安", 4, "\n[1]晚安"},      // the cut lands inside "早": the whole line goes
        {"\n[0]ab\n[1]cd", 3, "\n[1]cd"},
        {"早上好晚安", 4, "好晚安"},  // one long line: at the next character
        {"short", 10, "short"},
    };
    for (const auto& c : cases) {
        // `half` is a byte offset. In the 15 bytes of "早上好晚安", offset 4 falls inside the second
        // character, so the text is kept from byte 6.
        const std::string kept = bulwark::HalveLogText(c.text, c.half);
        EXPECT_EQ(kept, c.kept) << c.text;
    }
}

TEST(OverlayText, ALongLogStaysBoundedAndValid) {
    engine::Engine engine;
    bulwark::TarkoToolView* view = bulwark::TarkoToolView::Show();
    for (int i = 0; i < 2000; ++i) view->LogSelf(" [第" + std::to_string(i) + "行，时间到了] ");
    // The 64 spare bytes let the buffer pass its limit by about one line.
    EXPECT_LE(view->logStr.size(), view->logLenght + 64);
    EXPECT_EQ(view->logStr.front(), '\n');
    EXPECT_NE(view->logStr.find("[1999] [第1999行"), std::string::npos);
    // Every byte sequence is whole UTF-8: no continuation byte starts the text or follows ASCII.
    for (std::size_t i = 0; i < view->logStr.size(); ++i) {
        const auto b = static_cast<unsigned char>(view->logStr[i]);
        // A UTF-8 continuation byte has the form 10xxxxxx.
        if ((b & 0xC0) == 0x80) {
            ASSERT_GT(i, 0u);
            EXPECT_GE(static_cast<unsigned char>(view->logStr[i - 1]), 0x80u);
        }
    }
}

}  // namespace
#endif
