// Runs only with a display: the window_smoke test (tests/scripts/smoke.cmake) starts this
// binary under xvfb-run with --gtest_filter=WindowSmoke.*; elsewhere these skip.
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderTargetImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/EventSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/common/RunBinary.h"
#include "tests/common/SettledTutorial.h"

#include <cstdlib>
#include <functional>

namespace {

// An unset DISPLAY gives a null pointer and an empty one a zero first character; both count as no
// display, and the tests then skip instead of failing.
bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Keeps the first three channels and widens them to int, so subtracting two results can go
// negative instead of wrapping; the colour comparisons below rely on that.
glm::ivec3 Pixel(const engine::Bitmap& img, int x, int y) {
    const auto* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}

/// How many pixels of the rectangle differ clearly from `colour`.
int CountDifferent(const engine::Bitmap& img, glm::ivec4 rect, glm::ivec3 colour) {
    // `rect` is x, y, width, height, so z and w are extents and not a far corner: {40, 45, 260,
    // 40} covers x 40..299 and y 45..84.
    int n = 0;
    for (int y = rect.y; y < rect.y + rect.w; ++y)
        for (int x = rect.x; x < rect.x + rect.z; ++x) {
            // The channel differences are summed and must exceed 60, so rounding or faint blending
            // does not count. Against white, (235, 235, 235) sums to exactly 60 and is left out,
            // while (234, 235, 235) counts.
            const glm::ivec3 d = glm::abs(Pixel(img, x, y) - colour);
            if (d.x + d.y + d.z > 60) ++n;
        }
    return n;
}

// Nothing is built here: the scene function runs when the start hook loads "Smoke", so this must
// be called before RunWindow. The overlay is attached to the render system and not to the scene,
// and its coordinates are the screen pixels the test samples.
void BuildScene(engine::Engine& engine) {
    engine.GetScenes().Register("Smoke", [](engine::Scene& scene) {
        auto* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* c = cam->AddComponent<engine::Camera>();
        // In bytes this is (51, 76.5, 127.5), which is where the test's sky colour (51, 77, 128)
        // comes from; change both together.
        c->backgroundColor = {0.2f, 0.3f, 0.5f, 1.0f};
        cam->GetTransform()->SetPosition({0, 0, -10});
        auto* sun = scene.CreateGameObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform()->SetEulerAngles({50, 30, 0});
        auto* box = scene.CreateGameObject("Box");
        box->AddComponent<engine::MeshFilter>(std::make_shared<engine::Mesh>(engine::Mesh::Cube()));
        // Green and blue are a ninth of red, and scaling all three by the light keeps that ratio.
        // The test can therefore ask for red above twice green without knowing the exact shade.
        box->AddComponent<engine::MeshRenderer>(engine::Material::Lit({0.9f, 0.1f, 0.1f, 1}));
        box->GetTransform()->SetLocalScale(glm::vec3(3.0f));
        box->GetTransform()->SetEulerAngles({20, 30, 0});
        auto* sparks = scene.CreateGameObject("Sparks");
        sparks->GetTransform()->SetPosition({0, -3.5f, 0});
        auto* ps = sparks->AddComponent<engine::ParticleSystem>();
        ps->looping = true;
        // Half a second at this rate gives up to about 40 sparks; the test counts the pixels they
        // change, not the sparks.
        ps->rateOverTime = 80;
        ps->startColor = {1, 0.9f, 0.2f, 1};
    });
    engine.Get<engine::RenderSystem>().AddOverlaySource(0, [](engine::UiDrawList& ui) {
        // The radius of 24 puts the centre of the corner's arc at (44, 44). Pixel (21, 21) lies
        // about 32 away from it, so it must show the sky and not the panel.
        ui.AddRect({20, 20, 300, 90}, {1, 1, 1, 1}, 24);
        ui.AddLabel("Smoke 金币 ￥100 繁體", {20, 20, 300, 90}, 32, {0, 0, 0, 1});
        engine::UiQuad ring;
        ring.transform = engine::UiTransform::At(400, 800);
        ring.size = {100, 100};
        ring.color = {0.1f, 0.9f, 0.2f, 1};
        // Half the side length turns the 100 pixel square into a disc centred at (450, 850). With
        // three quarters filled clockwise from the top, (470, 830) falls in the filled upper right
        // quarter and (430, 830) in the empty upper left one.
        ring.cornerRadius = 50;
        ring.fillMethod = engine::UiFillMethod::Radial360;
        ring.fillAmount = 0.75f;
        ring.fillOrigin = 2;
        ui.AddQuad(ring);
    });
}

/// Runs `scene` in a real window for half a second and reads the saved frame back.
engine::Bitmap Shoot(const std::string& name, const std::function<void(engine::Engine&)>& build) {
    const auto file = testutil::FreshDir(name) / "frame.png";
    {
        // The inner block ends the engine's life before the frame is read back, so the checks work
        // from the saved file alone.
        engine::Engine engine;
        build(engine);
        engine::WindowOptions options;
        options.sound = false;
        options.screenshotFile = file.string();
        // No quit event is pushed in this run, so it is the screenshot that ends it.
        options.screenshotAfterSeconds = 0.5;
        engine::WindowHooks hooks;
        // `build` has to register a scene under exactly this name.
        hooks.start = [&] { engine.GetScenes().LoadScene("Smoke"); };
        // The fatal ASSERT macros need a function that returns void, so this one uses EXPECT and
        // goes on to return the bitmap even after a failure. The caller asserts the width before
        // it reads pixels.
        EXPECT_EQ(engine::RunWindow(engine, options, hooks), 0);
    }
    engine::Bitmap img;
    std::string error;
    EXPECT_TRUE(engine::ReadPng(file, img, error)) << error;
    return img;
}

// Positions are in canvas units from the screen centre with y upwards, at 0.72 pixels a unit, so
// (x, y) lands on pixel (270 + 0.72x, 480 - 0.72y). The label at y 560 is centred near row 77 and
// the bar at y -300 on row 696. The test samples fixed pixels, so moving or recolouring an element
// means changing its check too.
void BuildCanvasScene(engine::Engine& engine) {
    engine.GetScenes().Register("Smoke", [](engine::Scene& s) {
        auto* cam = s.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = {0.3f, 0.5f, 0.3f, 1};
        cam->GetTransform()->SetPosition({0, 0, -10});
        auto* brick = s.CreateGameObject("Brick");
        brick->GetTransform()->SetPosition({0, -4, 0});
        auto* number = brick->AddComponent<engine::TextMesh>();
        number->text = "888";
        number->fontSize = 64;
        number->characterSize = 0.3f;
        // A camera far off to the side shows a blue ball inside the pop.
        auto* popCamGo = s.CreateGameObject("PopCamera");
        // The main camera stands at x 0, so a ball 100 units to the side stays out of its picture.
        // Blue in the middle of the pop can then only have come through this second camera.
        popCamGo->GetTransform()->SetPosition({100, 0, -5});
        auto* popCam = popCamGo->AddComponent<engine::Camera>();
        popCam->clearDepthOnly = true;
        auto* ball = s.CreateGameObject("Ball");
        ball->AddComponent<engine::MeshFilter>(std::make_shared<engine::Mesh>(engine::Mesh::Sphere(1.5f, 24, 12)));
        ball->AddComponent<engine::MeshRenderer>(engine::Material::Unlit({0.1f, 0.2f, 1.0f, 1}));
        ball->GetTransform()->SetPosition({100, 0, 0});

        auto& root = s.CreateGameObject("Canvas")->AddComponent<engine::Canvas>()->GetRectTransform();
        auto& gold = engine::RectTransform::Create("Gold", root);
        // This is 432x72 pixels, rows 41 to 113, which holds the band of rows 45..104 that the
        // test scans for glyphs.
        gold.SetSizeDelta({600, 100});
        gold.SetAnchoredPosition({0, 560});
        auto* text = gold.GetGameObject()->AddComponent<engine::Text>();
        text->text = "金币 ￥12,345";
        text->fontSize = 56;
        text->color = {1, 0.85f, 0.2f, 1};
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->outline = true;
        text->outlineColor = {0, 0, 0, 1};
        text->outlineDistance = {3, -3};
        auto& pop = engine::RectTransform::Create("Pop", root);
        pop.SetSizeDelta({600, 500});
        pop.SetAnchoredPosition({0, 150});
        // The colour is left at its default, which the test expects to come out as pure white.
        auto* panel = pop.GetGameObject()->AddComponent<engine::Image>();
        panel->cornerRadius = 40;
        auto& holder = engine::RectTransform::Create("ModelHolder", pop);
        holder.SetSizeDelta({300, 300});
        // `popCam` has to exist by now, which is why the camera is made before the canvas. The
        // holder is 216 pixels square, x 162..378 and y 264..480, so the test's sample at (100,
        // 250) misses it and shows the bare panel.
        holder.GetGameObject()->AddComponent<engine::RenderTargetImage>()->camera = popCam;
        auto& bar = engine::RectTransform::Create("Bar", root);
        bar.SetSizeDelta({600, 50});
        bar.SetAnchoredPosition({0, -300});
        auto* fill = bar.GetGameObject()->AddComponent<engine::Image>();
        fill->color = {0.9f, 0.1f, 0.1f, 1};
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        // The bar spans x 54..486, so half of it ends at x 270: the sample at x 100 is red and the
        // one at x 440 shows the background.
        fill->fillAmount = 0.5f;
    });
}

/// Writes what the game hears from the window into a log.
class HostLog : public engine::Behaviour {
public:
    // The log is borrowed, not owned. It must outlive the engine, because entries are still
    // written while the application quits.
    explicit HostLog(std::vector<std::string>* log) : log_(log) {}
    void Update() override {
        // The key is polled and not delivered by a callback, so a key event pushed after one frame
        // shows up in the Update of a later one.
        if (engine::Engine::Current()->Get<engine::EventSystem>().WasKeyPressedThisFrame(engine::Key::F5))
            log_->push_back("F5");
    }
    void OnApplicationPause(bool paused) override { log_->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log_->push_back("quit"); }
    void OnPointerClick(const engine::PointerEvent&) override { log_->push_back("click"); }

private:
    std::vector<std::string>* log_;
};

void Push(Uint32 type, const std::function<void(SDL_Event&)>& fill = {}) {
    // Zeroing first means that the fields a caller does not fill have a known value. SDL copies
    // the event into its queue, so the local may go out of scope at once.
    SDL_Event e{};
    e.type = type;
    if (fill) fill(e);
    SDL_PushEvent(&e);
}

}  // namespace

// Drives the window through SDL's own queue: the hook pushes an event after a chosen frame,
// RunWindow picks it up in a later one, and the HostLog on the button records what reached the
// game. Pushing on separate frames fixes the order, so the expected list follows the order of the
// cases below.
TEST(WindowSmoke, WindowEventsBecomeEngineEvents) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    std::vector<std::string> log;
    int status = -1;
    {
        engine::Engine engine;
        // Opened here so that the check after the run means something: a store that was never
        // opened would read as closed too.
        ASSERT_TRUE(engine.GetPrefs().Open(testutil::FreshDir("window-events") / "prefs.sqlite"));
        engine.GetScenes().Register("Smoke", [&](engine::Scene& s) {
            auto* cam = s.CreateGameObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->AddComponent<engine::Camera>();
            auto& root = s.CreateGameObject("Canvas")->AddComponent<engine::Canvas>()->GetRectTransform();
            auto& button = engine::RectTransform::Create("Button", root);
            button.SetSizeDelta({200, 200});  // 144 pixels square in the middle of the screen
            button.GetGameObject()->AddComponent<engine::Image>();
            button.GetGameObject()->AddComponent<HostLog>(&log);
        });
        engine::WindowOptions options;
        options.sound = false;
        engine::WindowHooks hooks;
        hooks.start = [&] { engine.GetScenes().LoadScene("Smoke"); };
        int frame = 0;
        // The inner lambda takes `what` by value because the outer call, and its parameter with
        // it, is over by the time Push runs the filler.
        auto focus = [](Uint8 what) { return [what](SDL_Event& e) { e.window.event = what; }; };
        auto button = [](SDL_Event& e) {
            e.button.button = SDL_BUTTON_LEFT;
            // The button covers x 198..342 and y 408..552, so this point is its centre; press and
            // release both land on it, which makes a click.
            e.button.x = 270;
            e.button.y = 480;
        };
        hooks.afterFrame = [&] {
            // The count starts at 1 with the first finished frame. Press and release go out on
            // different frames, and frames 7 and 10 push nothing, which leaves time for the click
            // and the key to be handled. Without the quit on frame 11 this run would not end, as
            // no screenshot is asked for.
            switch (++frame) {
                case 3: Push(SDL_WINDOWEVENT, focus(SDL_WINDOWEVENT_FOCUS_LOST)); break;
                case 4: Push(SDL_WINDOWEVENT, focus(SDL_WINDOWEVENT_FOCUS_GAINED)); break;
                case 5: Push(SDL_MOUSEBUTTONDOWN, button); break;
                case 6: Push(SDL_MOUSEBUTTONUP, button); break;
                case 8: Push(SDL_KEYDOWN, [](SDL_Event& e) { e.key.keysym.sym = SDLK_F5; }); break;
                case 9: Push(SDL_KEYUP, [](SDL_Event& e) { e.key.keysym.sym = SDLK_F5; }); break;
                case 11: Push(SDL_QUIT); break;
                default: break;
            }
        };
        status = engine::RunWindow(engine, options, hooks);
        // Quitting closed the store as a player's quit does.
        EXPECT_FALSE(engine.GetPrefs().IsOpen());
    }
    EXPECT_EQ(status, 0);
    // Real windows also report focus changes of their own; keep only ours in order.
    std::vector<std::string> mine;
    // Only neighbouring repeats collapse: pause, pause, resume becomes pause, resume, while an
    // entry that returns after a different one is kept.
    for (const auto& entry : log)
        if (mine.empty() || mine.back() != entry) mine.push_back(entry);
    EXPECT_EQ(mine, (std::vector<std::string>{"pause", "resume", "click", "F5", "quit"}));
}

TEST(WindowSmoke, DrawsCanvasesTextsThreeDTextAndAnEmbeddedCamera) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    const engine::Bitmap img = Shoot("window-smoke-ui", BuildCanvasScene);
    // The pixel positions below hold for a screen 540 wide, so another size stops the test here.
    ASSERT_EQ(img.width, 540);
    const glm::ivec3 grass(77, 128, 77);
    // Canvas units are 0.72 pixels: the pop spans x 54..486, y 192..552; the ball is at its centre.
    const glm::ivec3 ball = Pixel(img, 270, 372);
    // The unlit ball is about (26, 51, 255). The background has blue 77 and the white panel has
    // red 255, so neither can pass both checks.
    EXPECT_GT(ball.b, 200);
    EXPECT_LT(ball.r, 60);
    EXPECT_EQ(Pixel(img, 100, 250), glm::ivec3(255, 255, 255)) << "the white panel";
    // The radius of 40 units is 28.8 pixels, with the arc's centre near (83, 221). This pixel is
    // about 37 away from it, so it lies outside the rounded panel.
    EXPECT_LE(glm::length(glm::vec3(Pixel(img, 56, 194) - grass)), 3.0f) << "its rounded corner";
    // The gold label at the top: yellow glyphs with black outlines.
    int yellow = 0, dark = 0;
    for (int y = 45; y < 105; ++y)
        for (int x = 100; x < 440; ++x) {
            const glm::ivec3 p = Pixel(img, x, y);
            // The text colour is (255, 217, 51) in bytes and passes here, while the black outline
            // passes the next test. The green background sums to 282 with red 77, so it adds to
            // neither count.
            if (p.r > 200 && p.g > 160 && p.b < 90) ++yellow;
            if (p.r + p.g + p.b < 90) ++dark;
        }
    EXPECT_GT(yellow, 300);
    EXPECT_GT(dark, 150);
    // The bar is filled over its left half only.
    EXPECT_GT(Pixel(img, 100, 696).r, 200);
    EXPECT_LE(glm::length(glm::vec3(Pixel(img, 440, 696) - grass)), 3.0f);
    // The 3-D number stands below the pop in white.
    EXPECT_GT(CountDifferent(img, {150, 750, 240, 110}, grass), 1000);
}

TEST(WindowSmoke, DrawsLitMeshesEffectsAndTheOverlay) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    const auto file = testutil::FreshDir("window-smoke") / "frame.png";
    int status = -1;
    {
        engine::Engine engine;
        BuildScene(engine);
        engine::WindowOptions options;
        options.sound = false;
        options.screenshotFile = file.string();
        options.screenshotAfterSeconds = 0.5;
        engine::WindowHooks hooks;
        hooks.start = [&] { engine.GetScenes().LoadScene("Smoke"); };
        status = engine::RunWindow(engine, options, hooks);
    }
    ASSERT_EQ(status, 0);
    engine::Bitmap img;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(file, img, error)) << error;
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    const glm::ivec3 sky(51, 77, 128);
    // The distance is taken over all three channels: one step off in each gives about 1.7, so
    // rounding passes and a visible tint does not.
    EXPECT_LE(glm::length(glm::vec3(Pixel(img, 5, 500) - sky)), 3.0f) << "the camera's background";
    const glm::ivec3 centre = Pixel(img, 270, 480);
    EXPECT_GT(centre.r, 2 * centre.g) << "the red box in the middle";
    // A floor on red, since in a nearly black pixel the ratio checked above would say little.
    EXPECT_GT(centre.r, 60);
    // The label: dark glyph pixels inside the white panel, the panel itself white.
    EXPECT_GT(CountDifferent(img, {40, 45, 260, 40}, {255, 255, 255}), 300);
    EXPECT_EQ(Pixel(img, 30, 65), glm::ivec3(255, 255, 255));
    // Rounded corner: the very corner of the panel shows the sky.
    EXPECT_LE(glm::length(glm::vec3(Pixel(img, 21, 21) - sky)), 3.0f);
    // The three-quarter ring starts at the top and runs clockwise: the upper left quarter is empty.
    EXPECT_GT(Pixel(img, 470, 830).g, 200);
    EXPECT_LE(glm::length(glm::vec3(Pixel(img, 430, 830) - sky)), 3.0f);
    // Particles rise from below the box in yellow.
    EXPECT_GT(CountDifferent(img, {200, 560, 140, 120}, sky), 50);
}

namespace {

// Where the game's main scene shows a label from the start: the gold balance "curGoldTxt" in
// the currency bar, 110x52 canvas units at (78, 20) from the top left, which is 79x37 pixels
// at (56, 14) on the 540x960 screen. The check is that its region is not plain background.
constexpr glm::ivec4 kKnownLabelRect{56, 14, 79, 37};

}  // namespace

TEST(GameWindow, ScreenshotOptionSavesTheFrameAndExits) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    const auto dir = testutil::FreshDir("game-window");
    const auto file = dir / "game.png";
    // The quotes keep a path with spaces in one piece, and the data directory lies inside the
    // test's own, so the run does not share saved data with another game.
    const auto r = testutil::RunGame("--data-dir '" + (dir / "data").string() + "' --seed 1 --screenshot '" +
                                     file.string() + "' --after 6");  // the loading scene takes about 4 s
    ASSERT_EQ(r.status, 0);
    engine::Bitmap img;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(file, img, error)) << error;
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    // The corner pixel stands in for the background, so the test need not know the scene's
    // colours. A count of zero over the whole frame means a single flat colour, and checking that
    // first tells a blank frame from a missing label.
    const glm::ivec3 corner = Pixel(img, 0, 0);
    const int different = CountDifferent(img, {0, 0, img.width, img.height}, corner);
    ASSERT_GT(different, 0) << "a blank frame";
    EXPECT_GT(CountDifferent(img, kKnownLabelRect, corner), 40) << "the gold label (even a lone \"0\")";
}

TEST(GameWindow, AScriptRunsInTheWindowAtTheAskedSizeAndSavesItsFrames) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    const auto dir = testutil::FreshDir("game-window-script");
    const auto before = dir / "before.png";
    const auto after = dir / "after.png";
    // A settled tutorial: a new player's first guide would cover the middle of both frames.
    const auto script = testutil::WriteFile(dir / "pages.txt", testutil::SettledTutorialScript() + "boot\nrun 1\nscreenshot " + before.string() +
                                                                   "\nshow Canvas/settingPage\nshow Canvas/settingPage/mask\n"
                                                                   "run 0.5\nscreenshot " + after.string() + "\nquit\n");
    // Both frames come from one run: the first after a second, the second half a second after the
    // settings page is shown. The script's own `quit` ends the process.
    const auto r = testutil::RunGame("--window --size 720x1280 --data-dir '" + (dir / "data").string() + "' --seed 1 --script '" +
                                     script.string() + "'");
    ASSERT_EQ(r.status, 0);
    engine::Bitmap a, b;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(before, a, error)) << error;
    ASSERT_TRUE(engine::ReadPng(after, b, error)) << error;
    EXPECT_EQ(a.width, 720);
    EXPECT_EQ(a.height, 1280);
    int changed = 0;
    // Samples every tenth pixel: 50 rows by 52 columns make 2600 points, so more than 1500 changed
    // means well over half of the area. Small moving details cannot reach that.
    for (int y = 400; y < 900; y += 10)
        for (int x = 100; x < 620; x += 10)
            if (glm::length(glm::vec3(Pixel(a, x, y) - Pixel(b, x, y))) > 30.0f) ++changed;
    EXPECT_GT(changed, 1500) << "the settings panel covers the middle of the second frame";
}
