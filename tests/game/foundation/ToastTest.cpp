/*
 * Tests the short messages that appear over the UI and remove themselves. A toast is created from
 * a template as the last child of the canvas, plays a warning sound, rises and fades by elapsed
 * real time and is then destroyed. Its text is looked up as a key, and a string that is no key is
 * shown as given. FullTip is a plain scene object with the same sound and a life of one second.
 */
#include "game/foundation/TipPop.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/foundation/BuyBtnAudio.h"
#include "game/foundation/FullTip.h"
#include "game/foundation/Popup.h"
#include "game/foundation/Tips.h"
#include "game/foundation/FoundationAssembly.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

class ToastTest : public uitest::UiTest {
protected:
    ToastTest() {
        // The files, the language and the templates are set up before a toast is made, because the
        // tests compare against the English texts.
        engine.GetResources().Mount(engine::GameEmbeddedFiles());
        engine.Get<engine::Application>().systemLanguage = engine::SystemLanguage::English;
        RegisterToastTemplates(engine);
        buy = scene().CreateGameObject("BuyBtnAudio")->AddComponent<BuyBtnAudio>();
        popup = scene().CreateGameObject("Popup")->AddComponent<Popup>();
    }
    // These helpers read below the toast's root: the child Dotw carries the colour and the height,
    // and its own child BGText holds the text.
    static std::string Shown(engine::GameObject* toast) {
        return toast->GetTransform()->Find("Dotw/BGText")->GetGameObject()->GetComponent<engine::Text>()->text;
    }
    static float Alpha(engine::GameObject* toast) {
        return toast->GetTransform()->Find("Dotw")->GetGameObject()->GetComponent<engine::Image>()->color.a;
    }
    static float Height(engine::GameObject* toast) { return toast->GetTransform()->Find("Dotw")->GetPosition().y; }

    BuyBtnAudio* buy = nullptr;
    Popup* popup = nullptr;
};

}  // namespace

TEST_F(ToastTest, RisesFadesAndGoesOnRealTimeWhileTheGameIsPaused) {
    // Game time stands still from here, so any movement must come from real time. The last check
    // confirms that the game clock is still at 0.
    engine.GetClock().SetTimeScale(0.0f);
    engine::GameObject* toast = TipPop::GenerateTip("NoDiamond");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetTransform()->GetParent(), canvas->GetTransform());
    EXPECT_EQ(toast->GetTransform()->GetSiblingIndex(), canvas->GetTransform()->GetChildCount() - 1);
    EXPECT_EQ(Shown(toast), "Not enough diamonds");
    EXPECT_EQ(buy->GetSource()->clip->Name(), "Warn");  // the warning sounds as it appears
    const float y0 = Height(toast);
    // The handle turns false once the object is destroyed, when the raw pointer may no longer be
    // used.
    engine::Handle<engine::GameObject> handle(toast);

    driver.RunSeconds(0.175);
    // Half opacity at 0.175 s fits a linear fade-in of 0.35 s. One frame at 60 Hz changes such a
    // fade by about 0.048, so the tolerance of 0.07 covers one frame of difference.
    EXPECT_NEAR(Alpha(toast), 0.5f, 0.07f);  // fading in with the elapsed time
    driver.RunSeconds(0.275);                // 0.45 s: holding
    EXPECT_FLOAT_EQ(Alpha(toast), 1.0f);
    EXPECT_NEAR(Height(toast), y0 + 0.35f, 1e-3f);
    driver.RunSeconds(0.6);                  // 1.05 s: almost gone, higher still
    EXPECT_LT(Alpha(toast), 0.25f);
    EXPECT_GT(Height(toast), y0 + 0.6f);
    // The runs now add up to 1.2 s, by which the toast must be gone.
    driver.RunSeconds(0.15);
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.GetClock().GetGameTime(), 0.0);
}

TEST_F(ToastTest, MessagesAreKeysOrTextsAndSeveralRunAtOnce) {
    engine::GameObject* a = TipPop::GenerateStarTip(1);
    engine::GameObject* b = TipPop::GenerateStarTip(2);
    // Numbers 1 and 2 have a message; 3 has none, so no toast is made and the result is null.
    EXPECT_EQ(TipPop::GenerateStarTip(3), nullptr);
    engine::GameObject* c = TipPop::GenerateTip("Already translated text");
    engine::GameObject* d = TipPop::GenerateTip("NotAKey");
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(Shown(a), "Not enough diamonds");
    EXPECT_EQ(Shown(b), "Connection problem. Please try again later.");
    EXPECT_EQ(Shown(c), "Already translated text");
    EXPECT_EQ(Shown(d), "NotAKey");
    EXPECT_EQ(Height(a), Height(b));  // same place, overlapping
    popup->BossCooling();
    // The test gets no pointer from BossCooling, so it takes the canvas's last child, where a new
    // toast is placed.
    engine::GameObject* e = canvas->GetTransform()->GetChild(canvas->GetTransform()->GetChildCount() - 1)->GetGameObject();
    EXPECT_EQ(Shown(e), "Cooling down. Please wait.");
    engine::Handle<engine::GameObject> ha(a), hb(b);
    driver.RunSeconds(1.2);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
}

TEST_F(ToastTest, WithoutACanvasTheToastIsSkippedWithALogLine) {
    engine.Destroy(canvas->GetGameObject());
    // One frame lets the destroy finish before a toast looks for the canvas.
    Frames(1);
    std::vector<std::string> warnings;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view m) {
        if (level >= engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    EXPECT_EQ(TipPop::GenerateTip("FortFull"), nullptr);
    popup->InsufficientMaterial();
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("FortFull"), std::string::npos);
}

TEST_F(ToastTest, FullTipWarnsAndGoesAfterOneRealSecond) {
    auto* go = scene().CreateGameObject("Warning");
    // Inactive while the component is added, so that it starts at SetActive(true), with the time
    // scale already 0.
    go->SetActive(false);
    go->AddComponent<FullTip>();
    engine.GetClock().SetTimeScale(0.0f);
    go->SetActive(true);
    EXPECT_EQ(buy->GetSource()->clip->Name(), "Warn");
    engine::Handle<engine::GameObject> handle(go);
    // Checks at 0.95 s and 1.05 s enclose the one second limit; a countdown in game time would not
    // end here.
    driver.RunSeconds(0.95);
    EXPECT_TRUE(handle);
    driver.RunSeconds(0.1);
    EXPECT_FALSE(handle);
}
