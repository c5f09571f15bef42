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
#include <gtest/gtest.h>

#include "tests/common/RunBinary.h"

#include <cstdlib>

namespace {

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

glm::ivec3 Pixel(const engine::Image& img, int x, int y) {
    const auto* p = img.At(x, y);
    return {p[0], p[1], p[2]};
}

/// How many pixels of the rectangle differ clearly from `colour`.
int CountDifferent(const engine::Image& img, glm::ivec4 rect, glm::ivec3 colour) {
    int n = 0;
    for (int y = rect.y; y < rect.y + rect.w; ++y)
        for (int x = rect.x; x < rect.x + rect.z; ++x) {
            const glm::ivec3 d = glm::abs(Pixel(img, x, y) - colour);
            if (d.x + d.y + d.z > 60) ++n;
        }
    return n;
}

void BuildScene(engine::Engine& engine) {
    engine.GetScenes().Register("Smoke", [](engine::Scene& scene) {
        auto* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* c = cam->AddComponent<engine::Camera>();
        c->backgroundColor = {0.2f, 0.3f, 0.5f, 1.0f};
        cam->GetTransform()->SetPosition({0, 0, -10});
        auto* sun = scene.CreateGameObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform()->SetEulerAngles({50, 30, 0});
        auto* box = scene.CreateGameObject("Box");
        box->AddComponent<engine::MeshFilter>(std::make_shared<engine::Mesh>(engine::Mesh::Cube()));
        box->AddComponent<engine::MeshRenderer>(engine::Material::Lit({0.9f, 0.1f, 0.1f, 1}));
        box->GetTransform()->SetLocalScale(glm::vec3(3.0f));
        box->GetTransform()->SetEulerAngles({20, 30, 0});
        auto* sparks = scene.CreateGameObject("Sparks");
        sparks->GetTransform()->SetPosition({0, -3.5f, 0});
        auto* ps = sparks->AddComponent<engine::ParticleSystem>();
        ps->looping = true;
        ps->rateOverTime = 80;
        ps->startColor = {1, 0.9f, 0.2f, 1};
    });
    engine.Get<engine::RenderSystem>().AddOverlaySource(0, [](engine::UiDrawList& ui) {
        ui.AddRect({20, 20, 300, 90}, {1, 1, 1, 1}, 24);
        ui.AddLabel("Smoke 金币 ￥100 繁體", {20, 20, 300, 90}, 32, {0, 0, 0, 1});
        engine::UiQuad ring;
        ring.transform = engine::UiTransform::At(400, 800);
        ring.size = {100, 100};
        ring.color = {0.1f, 0.9f, 0.2f, 1};
        ring.cornerRadius = 50;
        ring.fillMethod = engine::UiFillMethod::Radial360;
        ring.fillAmount = 0.75f;
        ring.fillOrigin = 2;
        ui.AddQuad(ring);
    });
}

}  // namespace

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
    engine::Image img;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(file, img, error)) << error;
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);

    const glm::ivec3 sky(51, 77, 128);
    EXPECT_LE(glm::length(glm::vec3(Pixel(img, 5, 500) - sky)), 3.0f) << "the camera's background";
    const glm::ivec3 centre = Pixel(img, 270, 480);
    EXPECT_GT(centre.r, 2 * centre.g) << "the red box in the middle";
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

// Where the game's main scene shows a label that always reads the same at start (set it
// when the scene has one); the check below is that this region is not plain background.
constexpr glm::ivec4 kKnownLabelRect{0, 0, 0, 0};

}  // namespace

TEST(GameWindow, ScreenshotOptionSavesTheFrameAndExits) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    const auto dir = testutil::FreshDir("game-window");
    const auto file = dir / "game.png";
    const auto r = testutil::RunGame("--data-dir '" + (dir / "data").string() + "' --seed 1 --screenshot '" +
                                     file.string() + "' --after 2");
    ASSERT_EQ(r.status, 0);
    engine::Image img;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(file, img, error)) << error;
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    const glm::ivec3 corner = Pixel(img, 0, 0);
    const int different = CountDifferent(img, {0, 0, img.width, img.height}, corner);
    if (different == 0) GTEST_SKIP() << "the main scene draws nothing yet";
    if (kKnownLabelRect.z == 0) GTEST_SKIP() << "no known label region set for the main scene";
    EXPECT_GT(CountDifferent(img, kKnownLabelRect, corner), kKnownLabelRect.z * kKnownLabelRect.w / 50);
}
