/*
 * Works the developer overlay as a person would, with F1 and taps on its drawn buttons in a booted
 * main scene, and then reads the view, the logger, the time scale or the drawn labels. Buttons and
 * labels come from a drawn frame, so frames are run where a change must be drawn first. Logging
 * and the time scale are process-wide state, which the cases put back. When BULWARK_DEVELOPER is
 * off, a single test takes the place of these and checks that F1 creates nothing.
 */
#include "game/foundation/utility/DeveloperBuild.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImmediateGui.h"
#include "game/foundation/utility/TarkoFPS.h"
#include "game/foundation/utility/TarkoLog.h"
#include "game/foundation/utility/TarkoToolView.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using bulwark::TarkoLog;
using bulwark::TarkoToolView;

class DeveloperOverlayTest : public testutil::MainSceneTest {
protected:
    // A test that stops early on a failed assertion can leave logging closed, which would silence
    // the tests after it.
    void TearDown() override { TarkoLog::Open(); }
    engine::ImmediateGui& gui() { return engine.Get<engine::ImmediateGui>(); }
    [[nodiscard]] bool HasLabel(const std::string& text) {
        for (const auto& l : gui().GetLabels())
            if (l.label == text) return true;
        return false;
    }
};

#if BULWARK_DEVELOPER

TEST_F(DeveloperOverlayTest, F1OpensTheToolBarAndHidesIt) {
    Boot();
    ASSERT_TRUE(driver.PressKey("F1"));
    ASSERT_NE(driver.Find("TarkoLogView"), nullptr);
    driver.RunFrames(1);
    for (const char* label : {"收起", "LOG", "Time", "FPS"}) EXPECT_NE(gui().FindButton(label), nullptr) << label;
    // The bar collapses to "+" and comes back.
    ASSERT_TRUE(driver.TapGui("收起"));
    EXPECT_EQ(gui().FindButton("LOG"), nullptr);
    ASSERT_TRUE(driver.TapGui("+"));
    EXPECT_NE(gui().FindButton("LOG"), nullptr);
    // F1 hides it (and the frame counter on its object goes on); F1 shows it again.
    ASSERT_TRUE(driver.PressKey("F1"));
    EXPECT_FALSE(TarkoToolView::GetInstance()->IsEnabled());
    driver.RunFrames(1);
    EXPECT_TRUE(gui().GetButtons().empty());
    ASSERT_TRUE(driver.PressKey("F1"));
    driver.RunFrames(1);
    EXPECT_NE(gui().FindButton("LOG"), nullptr);
}

TEST_F(DeveloperOverlayTest, TheBarDrawsOverTheFrameCounter) {
    Boot();
    driver.PressKey("F1");
    driver.TapGui("FPS");
    driver.TapGui("ADD");
    driver.TapGui("返回");
    // One second covers two of the counter's half-second spans, so the label holds a full count.
    driver.RunSeconds(1.0);
    // The counter's label lies under "收起", and that button still takes the press.
    ASSERT_TRUE(HasLabel("FPS:60"));
    ASSERT_TRUE(driver.TapGui("收起"));
    EXPECT_TRUE(TarkoToolView::GetInstance()->isToolMini);
    driver.PressKey("F1");
    driver.RunFrames(1);
    EXPECT_TRUE(HasLabel("FPS:60"));  // the counter stays while the overlay is hidden
}

TEST_F(DeveloperOverlayTest, LogPageShowsLinesFiltersNewOnesAndSwitchesLoggingOff) {
    Boot();
    driver.PressKey("F1");
    ASSERT_TRUE(driver.TapGui("LOG"));
    TarkoToolView& view = *TarkoToolView::GetInstance();
    TarkoLog::Log("first", 1);
    EXPECT_NE(view.logStr.find("\n[0] [first]  [1] [时间: "), std::string::npos) << view.logStr;

    view.logFindStr = "keep";
    // The filter works as a line arrives, and a dropped line takes no number: "drop this" leaves
    // the count at 1, so "keep this" is stored as [1].
    TarkoLog::Log("drop this");
    TarkoLog::Log("keep this");
    EXPECT_NE(view.logStr.find("[first]"), std::string::npos);  // lines already shown stay
    EXPECT_EQ(view.logStr.find("drop this"), std::string::npos);
    EXPECT_NE(view.logStr.find("[1] [keep this]"), std::string::npos) << view.logStr;
    driver.RunFrames(1);
    EXPECT_TRUE(std::any_of(gui().GetLabels().begin(), gui().GetLabels().end(),
                            [&](const auto& l) { return l.label == view.logStr; }));

    ASSERT_TRUE(driver.TapGui("关"));
    EXPECT_FALSE(TarkoLog::IsOpen());
    EXPECT_TRUE(view.logStr.empty());
    EXPECT_EQ(view.logCount, 0);
    // The text matches the filter set above, so its absence is due to logging being off.
    TarkoLog::Log("keep while off");
    EXPECT_TRUE(view.logStr.empty());
    ASSERT_TRUE(driver.TapGui("开"));
    EXPECT_TRUE(TarkoLog::IsOpen());
    ASSERT_TRUE(driver.TapGui("返回"));
    EXPECT_EQ(view.type, bulwark::ToolViewType::TOOL);
}

TEST_F(DeveloperOverlayTest, TimePageSetsAndRestoresTheTimeScale) {
    Boot();
    driver.PressKey("F1");
    ASSERT_TRUE(driver.TapGui("Time"));
    const struct {
        const char* button;
        float scale;
    } cases[] = {{"0.2X", 0.2f}, {"0.6X", 0.6f}, {"1.5X", 1.5f}, {"2X", 2.0f}, {"3X", 3.0f}, {"恢复", 1.0f}, {"暂停 1", 0.0f}};
    // The order matters for the last entry: the pause button carries the current scale in its
    // label, so it can be found as "暂停 1" only after "恢复" has set the scale back to 1.
    for (const auto& c : cases) {
        ASSERT_TRUE(driver.TapGui(c.button)) << c.button;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale) << c.button;
    }
    // The pause button shows the scale in force.
    EXPECT_NE(gui().FindButton("暂停 0"), nullptr);
    driver.TapGui("恢复");
}

TEST_F(DeveloperOverlayTest, FpsPageAddsTheCounterWhichCountsHalfSeconds) {
    Boot();
    driver.PressKey("F1");
    ASSERT_TRUE(driver.TapGui("FPS"));
    ASSERT_TRUE(driver.TapGui("ADD"));
    TarkoToolView& view = *TarkoToolView::GetInstance();
    ASSERT_NE(view.fpsObj.Get(), nullptr);
    driver.RunSeconds(1.0);
    // Half a second holds 30 such frames, and 30 / 0.5 s gives 60.
    EXPECT_FLOAT_EQ(view.fpsObj->fpsNum, 60.0f);  // headless frames are 1/60 s
    EXPECT_TRUE(HasLabel("FPS:60"));
    // Counted in real time: a paused game still shows its frame rate.
    engine::Time::SetTimeScale(0.0f);
    driver.RunSeconds(1.0);
    EXPECT_TRUE(HasLabel("FPS:60"));
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(driver.TapGui("Remove"));
    EXPECT_EQ(view.fpsObj.Get(), nullptr);
    EXPECT_NE(gui().FindButton("ADD"), nullptr);
    EXPECT_FALSE(HasLabel("FPS:60"));
}

TEST_F(DeveloperOverlayTest, ButtonsTakeTheirPressFromTheGame) {
    Boot();
    driver.PressKey("F1");
    driver.RunFrames(1);
    // The bar covers the gold label's corner: a press on "LOG" reaches no game object.
    const auto* log = gui().FindButton("LOG");
    ASSERT_NE(log, nullptr);
    auto& events = engine.Get<engine::EventSystem>();
    // Press and release are sent apart, so that the press target can be read while the pointer is
    // still down; the page change is checked after the release.
    events.PointerDown(log->rect.Center());
    driver.RunFrames(1);
    EXPECT_EQ(events.GetPressTarget(), nullptr);
    events.PointerUp(log->rect.Center());
    driver.RunFrames(2);
    EXPECT_EQ(TarkoToolView::GetInstance()->type, bulwark::ToolViewType::LOG);
}

TEST(DeveloperOverlaySizes, PortraitPhoneButtonsAreAnEighthWideAndASixteenthHigh) {
    engine::Engine engine;
    auto& app = engine.Get<engine::Application>();
    // Size and mode are set before `Show`, so the view is created with them already in force.
    app.SetScreenSize(1080, 1920);
    app.isEditor = false;
    TarkoToolView* view = TarkoToolView::Show();
    engine::GameObject* go = view->GetGameObject();
    auto* fps = go->AddComponent<bulwark::TarkoFPS>();
    // 1080 / 8 = 135 and 1920 / 16 = 120; the counter's box has the same width but is 96 high,
    // which is 1920 / 20.
    EXPECT_EQ(view->btnW, 135);
    EXPECT_EQ(view->btnH, 120);
    EXPECT_EQ(view->fontSize, 28);
    EXPECT_FLOAT_EQ(fps->speedRect.width, 135.0f);
    EXPECT_FLOAT_EQ(fps->speedRect.height, 96.0f);
}

#else

TEST_F(DeveloperOverlayTest, PlayerBuildsHaveNoOverlay) {
    Boot();
    driver.PressKey("F1");
    driver.RunFrames(2);
    EXPECT_EQ(driver.Find("TarkoLogView"), nullptr);
    // No developer object anywhere (the overlay's classes are not even built in).
    engine.ForEachObject([](engine::GameObject& go) { EXPECT_NE(go.GetName().rfind("Tarko", 0), 0u) << go.GetName(); });
    // `Find` may give null where `Get` elsewhere gives a reference, so both no interface object
    // and one without drawers pass.
    const auto* gui = engine.Find<engine::ImmediateGui>();
    EXPECT_TRUE(!gui || gui->GetDrawerCount() == 0);
}

#endif

}  // namespace
