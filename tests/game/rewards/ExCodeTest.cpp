/*
 * Sends gift codes through the settings page's panel and checks what the host's answers do to the
 * gold balance, the saved "star" count and the toasts. The fixture swaps in a desktop host first;
 * each test then opens the panel, because the input field and the button are looked up by their
 * path below it. Payments are measured as differences around a request, so the cases of the table
 * can share one running scene without resetting the balances.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/InputField.h"
#include "game/foundation/Gold.h"
#include "game/foundation/Setting.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/rewards/ExCode.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using bulwark::Gold;

namespace {

// The settings page's gift-code panel on a device, whose host answers the codes of its table.
class GiftCodes : public testutil::MainSceneTest {
protected:
    // Both settings are made before a test calls Boot, so the scene already starts outside the
    // editor with this host in place.
    GiftCodes() {
        engine.Get<engine::Application>().isEditor = false;
        engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(bulwark::sdk::DesktopHostSettings{}));
    }
    void OpenPanel() {
        Boot();
        driver.RunSeconds(1.0);
        bulwark::Setting::Instance()->OpenSetting();
        driver.RunSeconds(0.5);
        ASSERT_TRUE(driver.Tap(kPanel + "exChangeShowBtn"));
        driver.RunFrames(1);
    }
    void Send(const std::string& code) {
        driver.Find(kPanel + "inputField")->GetComponent<engine::InputField>()->SetText(code);
        ASSERT_TRUE(driver.Tap(kPanel + "exChangeBtn"));
    }
    [[nodiscard]] int Stars() { return prefs().GetInt("star", 0); }
    const std::string kPanel = "Canvas/settingPage/panel/ExCode/";
};

}  // namespace

TEST_F(GiftCodes, TheHostsAnswersPayOrFailAndEachPressIsAnsweredAlone) {
    OpenPanel();
    struct Case {
        const char* code;
        float gold;
        int diamonds;
        const char* toast;
    };
    for (Case c : {Case{"BULWARK500", 500.0f, 10, "ExSuc"}, Case{"ODDITEM", 0.0f, 0, "ExSuc"}, Case{"USEDCODE", 0.0f, 0, "ExFail"},
                   Case{"BROKENCODE", 0.0f, 0, "ExFail"}, Case{"NOSUCHCODE", 0.0f, 0, "ExFail"}}) {
        SCOPED_TRACE(c.code);
        const float gold = Gold::ReadBalance();
        const int stars = Stars();
        Send(c.code);
        driver.RunFrames(3);
        EXPECT_FLOAT_EQ(Gold::ReadBalance() - gold, c.gold);
        EXPECT_EQ(Stars() - stars, c.diamonds);
        // An empty list has to end the test here, because back() on the next line needs at least
        // one toast.
        ASSERT_FALSE(ToastKeys().empty());
        EXPECT_EQ(ToastKeys().back(), c.toast);
        EXPECT_TRUE(driver.Find(kPanel + "inputField")->IsActiveSelf()) << "the panel keeps its state";
    }
    // Twice at once: two requests, two answers, two payments.
    const float gold = Gold::ReadBalance();
    // The code is entered once for both taps, so 500 + 500 = 1000 also depends on the first press
    // leaving the text in the field.
    driver.Find(kPanel + "inputField")->GetComponent<engine::InputField>()->SetText("BULWARK500");
    ASSERT_TRUE(driver.Tap(kPanel + "exChangeBtn"));
    ASSERT_TRUE(driver.Tap(kPanel + "exChangeBtn"));
    driver.RunFrames(3);
    EXPECT_FLOAT_EQ(Gold::ReadBalance() - gold, 1000.0f);
}

TEST_F(GiftCodes, AnAnswerThatComesAfterThePanelIsGoneIsDropped) {
    OpenPanel();
    const float gold = Gold::ReadBalance();
    const int stars = Stars();
    driver.Find(kPanel + "inputField")->GetComponent<engine::InputField>()->SetText("BULWARK500");
    // The page is on its way out (the scene ends) when the answer comes: the desktop host
    // answers within the request, so the request is made from the going panel.
    engine::GameObject* panel = driver.Find("Canvas/settingPage/panel/ExCode");
    auto* code = panel->GetComponent<bulwark::ExCode>();
    // The component is fetched before this call and used right after it, so the panel must outlive
    // Destroy until frames run. Running a frame in between would leave the pointer dangling; the
    // three frames below complete the removal, which the last lookup confirms.
    engine.Destroy(panel);
    code->OnExChangePressed();
    driver.RunFrames(3);
    EXPECT_FLOAT_EQ(Gold::ReadBalance(), gold);
    EXPECT_EQ(Stars(), stars);
    EXPECT_EQ(driver.Find("Canvas/settingPage/panel/ExCode"), nullptr);
}
