/*
 * These tests press the buttons of the rating prompt and check what it pays, what it opens and how
 * it leaves the game. ShowPrompt pauses the game and shows the prompt through EnvelopePanel; a
 * first press on the rate button only arms the reward, and the press that closes the prompt pays
 * it and lets time run again. One prompt object serves all the cases of a test, so each showing
 * must start from a reset state. Platform and review settings are read at the first wake and are
 * overwritten on the live object afterwards.
 */
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/foundation/Gold.h"
#include "game/foundation/utility/TarkoLog.h"
#include "game/rewards/EnvelopePanel.h"
#include "game/rewards/ToCommentPop.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "sdkbridge/desktop/DesktopPlatform.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::EnvelopePanel;
using bulwark::ToCommentPop;

namespace {

constexpr const char* kPrompt = "Canvas/ToCommentPop";

/// The rating prompt as the promotion pop shows it: the game paused, the prompt shown.
class ToCommentPopTest : public testutil::CombatTest {
protected:
    engine::GameObject& root() { return *driver.Find(kPrompt); }
    ToCommentPop& prompt() { return *root().GetComponent<ToCommentPop>(); }
    // The pause comes first because the prompt is meant to appear over a stopped game; the wait
    // still works, as the buttons scale on real time. Tapping before they have scaled in could
    // miss them.
    void ShowPrompt() {
        engine::Time::SetTimeScale(0.0f);
        EnvelopePanel::ShowToCommentPop();
        driver.RunSeconds(1.0);  // both buttons have scaled in (on real time)
    }
    bool Press(const std::string& button) { return driver.Tap(std::string(kPrompt) + "/panel/" + button); }
    // Reads the object's own active flag, not that of its parents, so a label's state does not
    // depend on whether the prompt itself is visible.
    bool Shown(const std::string& path) { return driver.Find(std::string(kPrompt) + "/panel/" + path)->IsActiveSelf(); }
};

// The reward, 20 x the rounded quick-buy price (122.5043 here), comes once, on the close
// after the rate button, whichever button closes.
TEST_F(ToCommentPopTest, TheRewardComesOnceOnTheCloseAfterRating) {
    // The presses run in order, and the last one is expected to close the prompt; paid is the gold
    // added by the whole sequence.
    struct Case {
        std::vector<const char*> presses;
        float paid;
    };
    const std::vector<Case> cases{
        {{"closeBtn"}, 0.0f},
        {{"rateBtn", "rateBtn"}, 2460.0f},
        {{"rateBtn", "closeBtn"}, 2460.0f},
    };
    // Stored before the load, as it sets the quick-buy price. 122.5043 rounds up to 123, and 20 x
    // 123 = 2460, shown as "2,460".
    prefs().SetInt("buyTimes0", 3);
    BootQuiet();
    EXPECT_FALSE(root().IsActiveSelf()) << "hidden from the start";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.presses.front()) + " x" + std::to_string(c.presses.size()));
        // Any value far from 30 will do: it makes the restart of the envelope timer on closing
        // visible.
        EnvelopePanel::Instance()->_time = 5.0f;
        ShowPrompt();
        EXPECT_EQ(root().GetTransform()->Find("panel/closeBtn")->GetLocalScale().x, 1.0f);
        EXPECT_EQ(driver.Find(std::string(kPrompt) + "/panel/RewardText")->GetComponent<engine::Text>()->text, "2,460");
        // From the second case on this also proves that showing the prompt again undoes the label
        // swap of the earlier rating.
        EXPECT_TRUE(Shown("rateBtn/AD_text"));
        EXPECT_FALSE(Shown("rateBtn/ADGetReward_text"));
        // Read anew in each case, because the gold of earlier cases stays in the balance.
        const float before = bulwark::Gold::ReadBalance();
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            ASSERT_TRUE(Press(c.presses[i]));
            // Presses before the last must leave the prompt open, swap the label and pay nothing.
            // With {"closeBtn"} alone this block never runs.
            if (i + 1 < c.presses.size()) {
                EXPECT_TRUE(root().IsActiveSelf());
                EXPECT_FALSE(Shown("rateBtn/AD_text"));
                EXPECT_TRUE(Shown("rateBtn/ADGetReward_text"));
                EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), before) << "nothing before the close";
            }
        }
        EXPECT_FALSE(root().IsActiveSelf());
        EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), before + c.paid);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_NEAR(EnvelopePanel::Instance()->_time, 30.0f, 1.0f / 60.0f + 1e-4f) << "the next envelope in 30 s (a tap runs a frame)";
    }
}

// The rate button: on a device the store page through the bridge; on iPhone the review link
// of the settings, when both are set and the identifier is plain; anywhere else a log line.
TEST_F(ToCommentPopTest, TheRateButtonOpensTheStoreOfItsPlatform) {
    engine::Application& app = engine.Get<engine::Application>();
    std::vector<std::string> opened;
    // Collects the links in place of opening them. The list is captured by reference, so it has to
    // outlive the presses; returning true reports the link as opened.
    app.openUrlHandler = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // The editor flag and the host are set before the first showing, because the platform chosen
    // at that wake is kept.
    app.isEditor = false;
    bulwark::sdk::DesktopHost& host = bulwark::sdk::InstallDesktopHost(engine, bulwark::sdk::AdAnswer::Watch);
    BootQuiet();
    ShowPrompt();  // the prompt reads its platform and settings when it first wakes
    ASSERT_EQ(prompt().platform, ToCommentPop::StorePlatform::Android);
    ASSERT_TRUE(Press("rateBtn"));
    EXPECT_EQ(host.DescribeAccount()["storePages"], 1);
    EXPECT_NE(bulwark::TarkoLog::LastLine().find("五星好评"), std::string::npos);
    // The second press claims and closes, so the cases below start from a hidden prompt.
    ASSERT_TRUE(Press("rateBtn"));

    struct Case {
        ToCommentPop::StorePlatform platform;
        const char* linkTemplate;
        const char* storeId;
        const char* link;  // what opens; null for nothing
    };
    // A link opens only with both settings present, the identifier then replacing {0}: "1234567"
    // gives ".../id1234567?action=write-review". The identifier with a space, a semicolon and a
    // line break is refused, and a platform other than iPhone opens nothing even with good
    // settings.
    const std::vector<Case> cases{
        {ToCommentPop::StorePlatform::IPhone, "", "", nullptr},
        {ToCommentPop::StorePlatform::IPhone, "https://store.example/app/id{0}?action=write-review", "", nullptr},
        {ToCommentPop::StorePlatform::IPhone, "", "1234567", nullptr},
        {ToCommentPop::StorePlatform::IPhone, "https://store.example/app/id{0}?action=write-review", "1234567",
         "https://store.example/app/id1234567?action=write-review"},
        {ToCommentPop::StorePlatform::IPhone, "https://store.example/app/id{0}", "12 34;\nrm", nullptr},
        {ToCommentPop::StorePlatform::Other, "https://store.example/app/id{0}", "1234567", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linkTemplate) + " / " + c.storeId);
        opened.clear();
        // Written straight to the fields, since a later showing does not read the settings again.
        prompt().platform = c.platform;
        prompt().reviewLinkTemplate = c.linkTemplate;
        prompt().storeIdentifier = c.storeId;
        ShowPrompt();
        const float before = bulwark::Gold::ReadBalance();
        ASSERT_TRUE(Press("rateBtn"));
        if (c.link) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], c.link);
        } else {
            EXPECT_TRUE(opened.empty());
        }
        if (c.platform == ToCommentPop::StorePlatform::Other)
            EXPECT_NE(bulwark::TarkoLog::LastLine().find("默认关闭"), std::string::npos);
        EXPECT_TRUE(Shown("rateBtn/ADGetReward_text")) << "the claim label whatever the platform";
        ASSERT_TRUE(Press("closeBtn"));
        // Only a gain is checked here; the exact amount belongs to the test above.
        EXPECT_GT(bulwark::Gold::ReadBalance(), before) << "paid on every platform";
    }
    EXPECT_EQ(host.DescribeAccount()["storePages"], 1) << "only the device's press reached the bridge";
}

}  // namespace
