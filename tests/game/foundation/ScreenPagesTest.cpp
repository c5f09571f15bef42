/*
 * Plays the main scene on screens of different shapes and checks the camera fit, the side bars,
 * the shake, and the settings, store and gift code pages. The tests set the screen size and the
 * saved preferences, boot, and then act through taps or direct calls; frames must run before a
 * result is read, since fits and page tweens advance with them. Results are read from the camera
 * viewport, the preferences, the gold balance, the count of open pops and the time scale. Two
 * tests at the end build a bare engine instead, to try the screen fit and the depth scroller by
 * themselves.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/GameAdaptation.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/ScrollView3D.h"
#include "game/foundation/Setting.h"
#include "game/foundation/ShakeCamera.h"
#include "game/foundation/StorePage.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/foundation/VorlUnTimeScale.h"
#include "game/rewards/ExCode.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using bulwark::GameAdaptation;
using bulwark::Gold;

namespace {

/// The main scene on a screen of a chosen size, played through the real pointer route.
class ScreenPages : public testutil::MainSceneTest {
protected:
    ScreenPages() { engine::InstallPointerRoute(driver, engine); }

    // The size is set before the scene loads, so the first fit already works with it.
    void BootOn(int width, int height) {
        app().SetScreenSize(width, height);
        Boot();
    }
    engine::Application& app() { return engine.Get<engine::Application>(); }
    engine::Camera& camera() { return *engine::Camera::Main(); }
    glm::vec3 Anchor(const char* name) { return driver.Find(name)->GetTransform()->GetPosition(); }
    engine::Canvas& canvas() { return *driver.Find("Canvas")->GetComponent<engine::Canvas>(); }
    // A canvas in another match mode reads as 0, so a value left in matchWidthOrHeight cannot
    // decide a case.
    float Match() {
        return canvas().screenMatchMode == engine::Canvas::ScreenMatchMode::MatchWidthOrHeight ? canvas().matchWidthOrHeight : 0.0f;
    }


    // Climbs from the object to its root and puts each parent's name in front, giving a path such
    // as "Canvas/settingPage/panel" that driver.Tap accepts. It serves objects created at run
    // time, whose paths the test cannot spell out beforehand.
    static std::string PathOf(engine::GameObject* go) {
        std::string path = go->GetName();
        for (engine::Transform* t = go->GetTransform()->GetParent(); t; t = t->GetParent()) path = t->GetGameObject()->GetName() + "/" + path;
        return path;
    }

    /// Every active localised text under the canvas whose text is not its key's translation.
    std::vector<std::string> StaleTexts() {
        std::vector<std::string> stale;
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            engine::GameObject* go = t->GetGameObject();
            // Returning here also skips the children, so a hidden page is left out with its whole
            // subtree.
            if (!go->IsActiveInHierarchy()) return;
            auto* ui = go->GetComponent<bulwark::UIText>();
            auto* text = go->GetComponent<engine::Text>();
            // Texts with a format, head or tail are passed over: what they show rightly differs
            // from the bare translation of their key.
            if (ui && text && !ui->key.empty() && ui->formatStr.empty() && ui->headStr.empty() && ui->lastStr.empty() &&
                text->text != bulwark::LanguageManager::Translate(ui->key))
                stale.push_back(go->GetName() + " shows '" + text->text + "'");
            for (engine::Transform* c : t->GetChildren()) walk(c);
        };
        walk(driver.Find("Canvas")->GetTransform());
        return stale;
    }
};

}  // namespace

TEST_F(ScreenPages, EachScreenShapeGetsItsCameraPlaceSideBarsAndCanvasMatch) {
    // What one screen must produce. The shape is height divided by width, so a larger number means
    // a taller screen, and 1.76 is where side bars give way to a moving camera.
    struct Case {
        int width, height;
        float along;  // t along pos755 -> pos1124; NAN: the camera stays at pos755
        float bar;    // side bar f
        float match;
    };
    // The expected numbers lie on two straight lines. From 1.76 up, t = (shape - 1.76) / 0.4, so
    // 2.4 gives 0.64 / 0.4 = 1.6. Below 1.76, f = 0.1 * (1.76 - shape) / 0.43, so 1280x720, shape
    // 0.5625, gives 0.1 * 1.1975 / 0.43 = 0.2785.
    const Case cases[] = {
        {1000, 2160, 1.0f, 0.0f, 0.0f},          // 2.16: exactly pos1124
        {1000, 1760, 0.0f, 0.0f, 0.0f},          // 1.76: exactly pos755
        {1000, 1750, NAN, 0.0023256f, 1.0f},     // 1.75: the thinnest bars
        {1000, 1330, NAN, 0.1f, 1.0f},           // 4:3: a tenth of the width each side
        {1000, 2400, 1.6f, 0.0f, 0.0f},          // 2.4: past pos1124 on the same line
        {1280, 720, NAN, 0.2785f, 1.0f},         // a landscape desktop window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        app().SetScreenSize(c.width, c.height);
        // Gold has no instance until the scene is loaded, so the first case boots and the later
        // ones resize the same running scene. That makes each later case a refit over the one
        // before it.
        if (!Gold::Instance()) Boot();
        driver.RunFrames(2);
        const glm::vec3 near = Anchor("pos755"), far = Anchor("pos1124");
        // t is not clamped: 1.6 places the camera beyond pos1124 by 0.6 of the distance between
        // the anchors.
        const glm::vec3 expected = std::isnan(c.along) ? near : near + (far - near) * c.along;
        const glm::vec3 at = camera().GetTransform()->GetPosition();
        EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-3f);
        EXPECT_NEAR(camera().viewport.x, c.bar, 1e-4f);
        // There is a bar on both sides, so the width loses f twice: 0.2785 leaves 0.443.
        EXPECT_NEAR(camera().viewport.width, 1.0f - 2.0f * c.bar, 1e-4f);
        EXPECT_FLOAT_EQ(camera().viewport.height, 1.0f);
        EXPECT_FLOAT_EQ(Match(), c.match);
    }
    // Back on a phone the fit is the first one again, not one stacked on the others.
    app().SetScreenSize(540, 960);
    driver.RunFrames(2);
    // 960 / 540 is 1.7778, and (1.7778 - 1.76) / 0.4 gives about 0.044, just past pos755.
    const float t = GameAdaptation::Along(960.0f / 540.0f);
    EXPECT_NEAR(glm::distance(camera().GetTransform()->GetPosition(), Anchor("pos755") + (Anchor("pos1124") - Anchor("pos755")) * t), 0.0f, 1e-3f);
    EXPECT_NEAR(t, 0.044f, 0.001f);
    EXPECT_FLOAT_EQ(camera().viewport.x, 0.0f);
    EXPECT_FLOAT_EQ(Match(), 0.0f);
    // The depth scroller (off in this scene) takes the fitted place as its home.
    auto* scroll = bulwark::ScrollView3D::Instance();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->cameraStartPos, camera().GetTransform()->GetPosition());
    // The scroller's range is 39 units along z from the fitted place, so a different fit moves
    // both ends together.
    EXPECT_EQ(scroll->cameraEndPos, scroll->cameraStartPos + glm::vec3(0.0f, 0.0f, 39.0f));
    scroll->ResetCamera();
    EXPECT_EQ(camera().GetTransform()->GetPosition(), scroll->cameraStartPos);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ScreenPages, FromLeagueOneTheBannerTakesTheTopAndTheBarsStayThroughAShake) {
    // The league has to be stored before the boot, so that the scene starts with it.
    prefs().SetInt(std::string(bulwark::RecorderKey::league.name), 1);
    BootOn(1280, 720);
    driver.RunFrames(3);
    EXPECT_TRUE(driver.Find("Banner")->IsActiveSelf()) << "the desktop's plain strip stands for the banner";
    EXPECT_NEAR(camera().viewport.x, 0.2785f, 1e-4f);
    EXPECT_NEAR(camera().viewport.width, 0.443f, 1e-3f);
    // The banner takes a twentieth of the height, while the side bars keep the width they have
    // without a banner.
    EXPECT_FLOAT_EQ(camera().viewport.height, 0.95f);

    bulwark::ShakeCamera::ShakeMain();
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        driver.RunFrames(1);
        const auto v = camera().viewport;
        moved = moved || v.x != 0.2785f;
        // The shake shifts the view by about a hundredth of the screen width to either side; the
        // tolerance leaves a little room for rounding.
        EXPECT_NEAR(v.x, 0.2785f, 0.0101f);
        EXPECT_FLOAT_EQ(v.width, camera().viewport.width);
        EXPECT_FLOAT_EQ(v.height, 0.95f) << "the shake moves the view, never resizes it";
    }
    EXPECT_TRUE(moved);
    // Together with the twenty frames above, this outlasts the shake, so the viewport read next is
    // the resting one.
    driver.RunSeconds(0.6);
    EXPECT_NEAR(camera().viewport.x, 0.2785f, 1e-4f);
    EXPECT_NEAR(camera().viewport.width, 0.443f, 1e-3f);
    EXPECT_FLOAT_EQ(camera().viewport.height, 0.95f) << "the viewport it started from comes back";
}

TEST_F(ScreenPages, LeagueZeroShowsNoBannerAndTheBarrierBreachShakes) {
    BootOn(540, 960);
    driver.RunFrames(3);
    EXPECT_FALSE(driver.Find("Banner")->IsActiveSelf());
    EXPECT_FLOAT_EQ(camera().viewport.height, 1.0f);
    auto* shake = camera().GetGameObject()->GetComponent<bulwark::ShakeCamera>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FALSE(shake->IsEnabled());
    // Called directly, so the test needs no enemy to reach the barrier.
    bulwark::BrickGenerate::Instance()->OnChallengeFail();
    // The component's enabled flag doubles as the state of the shake: starting one enables it, and
    // it is disabled again once the shake ends.
    EXPECT_TRUE(shake->IsEnabled());
    driver.RunSeconds(1.0);
    EXPECT_FALSE(shake->IsEnabled());
    EXPECT_FLOAT_EQ(camera().viewport.x, 0.0f);
}

TEST_F(ScreenPages, PickingEnglishSavesItAndEveryActiveTextFollows) {
    // Without this, a language already saved would decide where the list starts, and the check for
    // value 0 would depend on it.
    prefs().DeleteKey(std::string(bulwark::RecorderKey::LANGUAGE_KEY.name));
    Boot();
    auto* setting = bulwark::Setting::Instance();
    ASSERT_NE(setting, nullptr);
    setting->OpenSetting();
    driver.RunSeconds(0.5);
    // An open settings page stops game time; closing it below must bring the scale back to 1.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    auto* list = driver.Find("Canvas/settingPage/panel/languageDropdown")->GetComponent<engine::Dropdown>();
    ASSERT_EQ(list->options.size(), 3u);
    EXPECT_EQ(list->GetValue(), 0) << "no saved choice: the list starts on Simplified Chinese";

    ASSERT_TRUE(driver.Tap("Canvas/settingPage/panel/languageDropdown"));
    // The rows are looked up after the list has expanded, through GetList, because they belong to
    // the opened list and not to the closed control.
    driver.RunFrames(2);
    ASSERT_TRUE(list->IsExpanded());
    engine::GameObject* rows = list->GetList();
    std::vector<engine::GameObject*> items;
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        // Searching with rfind from position 0 matches a prefix only. Requiring ": " as well keeps
        // the option rows, named like "Item 1: ...", and leaves out a name such as "Item Label".
        if (const std::string& n = t->GetGameObject()->GetName(); n.rfind("Item ", 0) == 0 && n.find(": ") != std::string::npos)
            items.push_back(t->GetGameObject());
        for (engine::Transform* c : t->GetChildren()) walk(c);
    };
    walk(rows->GetTransform());
    ASSERT_EQ(items.size(), 3u);
    // The second row, index 1, is English. The same index is what gets saved under the language
    // key and what the reopened list shows.
    ASSERT_TRUE(driver.Tap(PathOf(items[1])));
    driver.RunFrames(2);
    EXPECT_EQ(prefs().GetInt(std::string(bulwark::RecorderKey::LANGUAGE_KEY.name), -1), 1);
    EXPECT_EQ(bulwark::LanguageManager::CurLanguageType(), bulwark::LanguageType::English);
    EXPECT_EQ(driver.Find("Canvas/settingPage/panel/ribbon/title")->GetComponent<engine::Text>()->text, "Settings");
    // Checked while the settings page is still open, so its own texts are covered along with the
    // rest of the active canvas.
    const auto stale = StaleTexts();
    EXPECT_TRUE(stale.empty()) << stale.front();

    ASSERT_TRUE(driver.Tap("Canvas/settingPage/panel/closeBtn"));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(driver.Find("Canvas/settingPage")->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Gold::PopCount(), 0) << "the settings page pauses without counting";
    setting->OpenSetting();
    driver.RunSeconds(0.5);
    EXPECT_EQ(list->GetValue(), 1) << "reopened, the list shows the saved choice";
}

TEST_F(ScreenPages, TenDiamondsExchangedLeaveNoneAndPayTheSunflowerRate) {
    // Stored before the boot, so the store opens with exactly ten diamonds to exchange.
    prefs().SetInt(std::string(bulwark::RecorderKey::star.name), 10);
    Boot();
    auto* store = driver.Find("Canvas/StorePage")->GetComponent<bulwark::StorePage>();
    ASSERT_NE(store, nullptr);
    store->Open();
    // PopCount must rise by one although Open runs twice; a double count would leave the count
    // above zero after the page has closed.
    store->Open();  // a second press during the tween
    driver.RunSeconds(0.5);
    EXPECT_EQ(Gold::PopCount(), 1) << "one opening counts once";
    ASSERT_TRUE(driver.Tap("Canvas/StorePage/panel/exchange/exchangeBtn"));
    driver.RunFrames(1);
    ASSERT_TRUE(driver.Tap("Canvas/StorePage/panel/exchange/exchangeBtn")) << "again while the sub-page grows";
    driver.RunSeconds(0.5);
    // The exchange page counts as a pop of its own on top of the store, and its double tap adds
    // one as well, not two.
    EXPECT_EQ(Gold::PopCount(), 2);
    // The payout scales with the sunflower's coin, so the rate is read from the running game
    // instead of being fixed here.
    const float coin = bulwark::SunFlower::Instance()->GetCoin();
    const float before = Gold::ReadBalance();
    ASSERT_TRUE(driver.Tap("Canvas/StorePage/exchangePage/panel/choose/maxBtn"));
    ASSERT_TRUE(driver.Tap("Canvas/StorePage/exchangePage/panel/exchangeBtn"));
    driver.RunFrames(2);
    EXPECT_EQ(prefs().GetInt(std::string(bulwark::RecorderKey::star.name), -1), 0);
    // Ten diamonds pay 1440 times the coin, or 144 times for one diamond. The tolerance of 1
    // covers float rounding in the balance.
    EXPECT_NEAR(Gold::ReadBalance() - before, 1440.0f * coin, 1.0f);

    ASSERT_TRUE(driver.Tap("Canvas/StorePage/exchangePage/panel/closeBtn"));
    driver.RunFrames(1);
    // The second tap lands while the page is still closing; it must not take a second pop off the
    // count, which would drop the store's own.
    ASSERT_TRUE(driver.Tap("Canvas/StorePage/exchangePage/panel/closeBtn"));
    driver.RunSeconds(0.5);
    EXPECT_EQ(Gold::PopCount(), 1);
    store->Back();
    driver.RunFrames(1);
    store->Back();
    driver.RunSeconds(0.5);
    EXPECT_EQ(Gold::PopCount(), 0) << "each closing gives back one";
    // Time runs again once the count is back at zero.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(driver.Find("Canvas/StorePage")->IsActiveSelf());
}

TEST_F(ScreenPages, GiftCodeAnswersPayGoldAndDiamondsOrSayTheyFailed) {
    Boot();
    // One answer from the gift code service. Gold and diamonds are the amounts the answer must
    // add, not the balances after it.
    struct Case {
        const char* name;
        std::optional<bulwark::sdk::ORewardList> items;
        float gold;
        int diamonds;
        const char* toast;
    };
    using Item = bulwark::sdk::ORewardItem;
    // Item 0 pays gold and item 1 pays diamonds. The toast depends on the list and not on the
    // payment: a list with an entry reports success even when an unknown item or a negative count
    // adds nothing, while an empty list and no answer both report failure.
    const Case cases[] = {
        {"gold and diamonds", bulwark::sdk::ORewardList{Item{0, 500}, Item{1, 10}}, 500.0f, 10, "ExSuc"},
        {"an unknown item", bulwark::sdk::ORewardList{Item{2, 5}}, 0.0f, 0, "ExSuc"},
        {"a negative count", bulwark::sdk::ORewardList{Item{0, -900}}, 0.0f, 0, "ExSuc"},
        {"an empty list", bulwark::sdk::ORewardList{}, 0.0f, 0, "ExFail"},
        {"no answer", std::nullopt, 0.0f, 0, "ExFail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Balances carry over from case to case, so they are read afresh and the differences
        // compared.
        const float gold = Gold::ReadBalance();
        const int stars = prefs().GetInt(std::string(bulwark::RecorderKey::star.name), 0);
        bulwark::ExCode::PayAnswer(c.items);
        driver.RunFrames(1);
        EXPECT_FLOAT_EQ(Gold::ReadBalance() - gold, c.gold);
        EXPECT_EQ(prefs().GetInt(std::string(bulwark::RecorderKey::star.name), 0) - stars, c.diamonds);
        ASSERT_FALSE(ToastKeys().empty());
        EXPECT_EQ(ToastKeys().back(), c.toast);
    }

    // The panel: the field comes out, takes at most 32 letters and digits, and the editor's
    // service answers nothing.
    bulwark::Setting::Instance()->OpenSetting();
    driver.RunSeconds(0.5);
    ASSERT_TRUE(driver.Tap("Canvas/settingPage/panel/ExCode/exChangeShowBtn"));
    driver.RunFrames(1);
    auto* field = driver.Find("Canvas/settingPage/panel/ExCode/inputField")->GetComponent<engine::InputField>();
    ASSERT_TRUE(field->GetGameObject()->IsActiveInHierarchy());
    field->SetText(std::string(40, 'A') + "; DROP");
    EXPECT_EQ(field->GetText(), std::string(32, 'A'));
    ASSERT_TRUE(driver.Tap("Canvas/settingPage/panel/ExCode/exChangeBtn"));
    driver.RunFrames(2);
    EXPECT_EQ(ToastKeys().back(), "ExFail");
}

TEST_F(ScreenPages, ADecorationShownAgainSwellsOnceAndRestsAtItsSize) {
    Boot();
    engine::GameObject* go = engine.GetScenes().GetActiveScene()->CreateGameObject("decoration");
    // A size other than 1 shows that hiding restores the object's own scale and not a fixed one.
    go->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    go->AddComponent<bulwark::VorlUnTimeScale>();
    auto& tweens = engine::Tweens::GetManager();
    for (int i = 0; i < 5; ++i) {
        // Stops partway through a swell. Were the scale not restored on hiding, the next showing
        // would take the swollen size as its base and the object would grow from one showing to
        // the next.
        driver.RunSeconds(0.3);
        go->SetActive(false);
        EXPECT_FALSE(tweens.IsTweening(go));
        EXPECT_EQ(go->GetTransform()->GetLocalScale(), glm::vec3(2.0f));
        go->SetActive(true);
    }
    // The manager also counts tweens of the rest of the scene, so the test compares the count
    // before and after hiding. A drop of one after five further showings means no swells have
    // piled up.
    const std::size_t running = tweens.GetActiveCount();
    go->SetActive(false);
    EXPECT_EQ(tweens.GetActiveCount(), running - 1) << "one swell, never one per showing";
}

// On a 2.16 screen the top row steps down by 1.7 % of the screen height, once: resizing away
// and back fits again from the place recorded at the start.
TEST(GameAdaptationFit, TheTopRowStepsDownOnceOnTallScreensAndBackWhenResized) {
    engine::Engine engine;
    engine::GameDriver driver(engine);
    engine.GetScenes().Register("Fit", [](engine::Scene&) {});
    engine.GetScenes().LoadScene("Fit");
    engine::Scene& scene = *engine.GetScenes().GetActiveScene();
    auto& app = engine.Get<engine::Application>();
    app.SetScreenSize(1000, 2160);
    engine::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    auto* canvas = scene.CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    engine::RectTransform& top = engine::RectTransform::Create("top", canvas->GetRectTransform());
    top.GetTransform()->SetLocalPosition({0.0f, 600.0f, 0.0f});
    auto* fit = cam->AddComponent<GameAdaptation>();
    // The row and the canvas are handed over before the first frame runs, because that frame makes
    // the first fit and needs them.
    fit->uis.emplace_back(top.GetGameObject());
    fit->canvas = canvas;
    driver.RunFrames(1);
    // 0.017 * 2160 is 36.72, so the row comes down from 600 to 563.28.
    EXPECT_NEAR(top.GetTransform()->GetLocalPosition().y, 600.0f - 0.017f * 2160.0f, 1e-3f);
    app.SetScreenSize(1000, 1760);
    driver.RunFrames(1);
    // At a shape of 1.76 there is no step, and the row returns to its recorded place exactly.
    EXPECT_FLOAT_EQ(top.GetTransform()->GetLocalPosition().y, 600.0f);
    app.SetScreenSize(1000, 2160);
    driver.RunFrames(2);
    EXPECT_NEAR(top.GetTransform()->GetLocalPosition().y, 600.0f - 0.017f * 2160.0f, 1e-3f) << "one step, not two";
    app.SetScreenSize(1280, 720);
    driver.RunFrames(1);
    // A landscape window takes side bars instead of the step, so the row is back at 600.
    EXPECT_FLOAT_EQ(top.GetTransform()->GetLocalPosition().y, 600.0f);
    EXPECT_NEAR(cam->GetComponent<engine::Camera>()->viewport.x, 0.2785f, 1e-4f);
}

// Held 100 pixels above its press on a 2000-pixel screen, the finger glides the camera 0.5
// deep a frame, however still it is, and at the far bound the camera eases back inside.
TEST(ScrollView3DDrag, TheGlideDependsOnTheDistanceFromThePressAndStopsAtTheBound) {
    engine::Engine engine;
    engine::GameDriver driver(engine);
    engine.GetScenes().Register("Scroll", [](engine::Scene&) {});
    engine.GetScenes().LoadScene("Scroll");
    engine.Get<engine::Application>().SetScreenSize(1000, 2000);
    engine::GameObject* cam = engine.GetScenes().GetActiveScene()->CreateGameObject("cam");
    auto* scroll = cam->AddComponent<bulwark::ScrollView3D>();
    scroll->cameraTrans = cam;
    scroll->SetBounds({0.0f, 10.0f, 0.0f});
    // The press is at height 500, and MoveStep takes the height the finger is at now.
    scroll->mouseStart = {0.0f, 500.0f, 0.0f};
    driver.RunFrames(1);
    // The finger is 100 / 2000 = 0.05 of the screen above its press, which moves the camera 0.5.
    // The second call passes the same height and still adds 0.5, so holding is enough to glide.
    scroll->MoveStep(600.0f);
    EXPECT_FLOAT_EQ(cam->GetTransform()->GetPosition().z, 0.5f);
    scroll->MoveStep(600.0f);
    EXPECT_FLOAT_EQ(cam->GetTransform()->GetPosition().z, 1.0f);
    // Without a bound, a hundred more steps of 0.5 would carry the camera from 1 to 51.
    for (int i = 0; i < 100; ++i) scroll->MoveStep(600.0f);
    const float z = cam->GetTransform()->GetPosition().z;
    EXPECT_GE(z, 39.0f);
    EXPECT_LE(z, 39.5f) << "one step past the bound at most";
    // Back at the height of the press the distance is zero, so the camera stays where the bound
    // left it.
    scroll->MoveStep(500.0f);
    EXPECT_FLOAT_EQ(cam->GetTransform()->GetPosition().z, z) << "no distance, no glide";
}
