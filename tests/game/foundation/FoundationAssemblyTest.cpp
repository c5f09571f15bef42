/*
 * Runs the foundation's assembly twice: once inside a registered scene with no canvas in its
 * context, to see that the managers exist and have loaded their data, and once on a real canvas,
 * to read what the player would see. In both cases resources and saved settings are in place
 * before the assembly, and frames run after it so that the start-up steps have happened before
 * anything is checked.
 */
#include "game/foundation/FoundationAssembly.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/testing/GameDriver.h"
#include "engine/ui/Text.h"
#include "game/board/ShopManager.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/PopManager.h"
#include "game/foundation/Popup.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TipPop.h"
#include "game/scenes/SceneContext.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

TEST(FoundationAssembly, BuildsEveryManagerOfTheMainScene) {
    engine::Engine e;
    engine::GameDriver driver(e);
    e.GetResources().Mount(engine::GameEmbeddedFiles());
    // Written before the scene loads, because the audio objects take up the saved switch as they
    // start; the check on the buy button's sound below depends on it.
    e.GetPrefs().SetInt(RecorderKey::audioSwitch, 0);
    e.GetScenes().Register("Main", [](engine::Scene& s) {
        s.CreateGameObject("Canvas");  // a plain object: the foundation puts nothing on it
        // The context's canvas is left unset here, so the managers have to come up without any
        // user interface to attach to.
        SceneContext context(s);
        AssembleFoundation(context);
    });
    e.GetScenes().LoadScene("Main");
    driver.RunFrames(2);
    EXPECT_NE(DataManager::Instance(), nullptr);
    ASSERT_NE(ShopManager::Instance(), nullptr);
    EXPECT_EQ(ShopManager::Instance()->fortCurPrice[1], 750.0f);
    EXPECT_NE(Gold::Instance(), nullptr);
    // The 1000 of a first start is already in the save, not just in the component.
    EXPECT_EQ(e.GetPrefs().GetString(RecorderKey::Gold), "1000");
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(AudioManager::Instance()->enemyHp.size(), 46u);
    ASSERT_NE(BuyBtnAudio::Instance(), nullptr);
    EXPECT_FALSE(BuyBtnAudio::Instance()->audioSourceClose);  // follows the saved switch
    EXPECT_NE(TipPop::Instance(), nullptr);
    EXPECT_NE(Popup::Instance(), nullptr);
    EXPECT_NE(PopManager::Instance(), nullptr);
}

namespace {

class FoundationOnScreen : public uitest::UiTest {
protected:
    FoundationOnScreen() {
        engine.GetResources().Mount(engine::GameEmbeddedFiles());
        // The expected toasts below are English, so the system language is fixed before the first
        // text is asked for.
        engine.Get<engine::Application>().systemLanguage = engine::SystemLanguage::English;
        SceneContext context(scene());
        context.canvas = &canvas->GetRectTransform();
        AssembleFoundation(context);
        Frames(1);
    }
    std::string LastToastText() {
        // The newest toast is taken to be the canvas's last child, so anything added to the canvas
        // after it would hide it from this helper. A last child without the text path gives an
        // empty string.
        auto* last = canvas->GetTransform()->GetChild(canvas->GetTransform()->GetChildCount() - 1);
        auto* text = last->Find("Dotw/BGText");
        return text ? text->GetGameObject()->GetComponent<engine::Text>()->text : std::string();
    }
};

}  // namespace

TEST_F(FoundationOnScreen, GoldShowsAndFollowsCreditsAndARefusalShowsItsToast) {
    auto* label = canvas->GetTransform()->Find("Topbar/goldBar/curGoldTxt")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "1,000");
    // 1,000 + 250,000 = 251,000, and the charge takes it to 250,000. No frame runs in between, so
    // the label is rewritten within each call.
    Gold::Instance()->GetGold(250000);
    EXPECT_EQ(label->text, "251,000");
    Gold::Instance()->UseGold(1000);
    EXPECT_EQ(label->text, "250,000");

    TipPop::Instance()->ShowFull();
    EXPECT_EQ(LastToastText(), "No free slot. Merge some forts first!");
    // The toast already on screen changes its text; no new one is requested.
    LanguageManager::SetLanguage(LanguageType::Chinese);
    EXPECT_EQ(LastToastText(), "没有空位了，先合成炮台吧");  // visible texts render again
    Popup::Instance()->BossPopup();
    EXPECT_EQ(LastToastText(), "进度条满后即可挑战BOSS");
}
