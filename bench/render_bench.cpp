// A busy frame for the renderer: 300 small moving meshes, 200 UI images (on a real canvas;
// a fifth with a radial fill that changes) and 50 UI texts whose numbers change every frame. Timed headless (the game's logic only: the renderers'
// visibility check, no frame built), with the frame built on the CPU, and drawn through the
// OpenGL backend (Mesa's llvmpipe under Xvfb, or SDL's offscreen driver); the drawn case is
// skipped with a message when no window can be opened.
#include "bench/lib/BenchFrames.h"
#include "bench/lib/BenchWindow.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/TtfFont.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMeshes = 300;
constexpr int kImages = 200;
constexpr int kTexts = 50;

// Computes the pose afresh from game time plus a phase instead of adding steps, so nothing
// accumulates and the path does not depend on earlier frames.
class Wander : public engine::Behaviour {
public:
    explicit Wander(float phase) : phase_(phase) {}
    void Update() override {
        const float t = static_cast<float>(engine::Time::GameTime()) + phase_;
        auto* tr = GetTransform();
        // Keeps x within 8 and y within 12 of the origin, and z between 4 and 16, which is 24 to
        // 36 units from the camera's z of -20.
        tr->SetPosition({std::sin(t * 0.7f) * 8.0f, std::cos(t * 0.5f) * 12.0f, 10.0f + std::sin(t) * 6.0f});
        tr->SetEulerAngles({t * 40.0f, t * 25.0f, 0.0f});
    }

private:
    float phase_;
};

// Changes the numbers and fills every frame, as the game's counters and cooldowns do.
class Counters : public engine::Behaviour {
public:
    // Both lists are filled by BuildScene. Each handle is resolved anew every frame, and one that
    // yields null is skipped.
    std::vector<engine::Handle<engine::Text>> texts;
    std::vector<engine::Handle<engine::Image>> fills;
    void Update() override {
        const auto frame = engine::Time::FrameCount();
        // Every third label takes the Chinese prefix, so both scripts are laid out in each frame.
        // At frame 10 the text at index 2 reads "Gold 332", from 70 + 262.
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (auto* t = texts[i].Get()) t->text = (i % 3 == 0 ? "金币 " : "Gold ") + std::to_string(frame * 7 + i * 131);
        // The fill climbs from 0 to 0.99 and starts again every 100 frames: frame 250 gives 0.5.
        // All radial images share the same value.
        for (auto& h : fills)
            if (auto* f = h.Get()) f->fillAmount = static_cast<float>(frame % 100) / 100.0f;
    }
};

// Registers the scene's contents as a callback and then loads it by name. The benchmarks call this
// before their timed loops, so creating the objects is not measured.
void BuildScene(engine::Engine& engine) {
    engine.GetScenes().Register("Bench", [](engine::Scene& scene) {
        auto* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->GetTransform()->SetPosition({0, 0, -20});
        auto* sun = scene.CreateGameObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform()->SetEulerAngles({50, 30, 0});
        // The objects share these three meshes in turn, 100 objects to each, rather than owning
        // 300 copies.
        const std::shared_ptr<engine::Mesh> kinds[] = {
            std::make_shared<engine::Mesh>(engine::Mesh::Cube()),
            std::make_shared<engine::Mesh>(engine::Mesh::Sphere(0.5f, 12, 6)),
            std::make_shared<engine::Mesh>(engine::Mesh::Cylinder(0.5f, 1.0f, 12)),
        };
        for (int i = 0; i < kMeshes; ++i) {
            auto* go = scene.CreateGameObject("Thing" + std::to_string(i));
            go->AddComponent<engine::MeshFilter>(kinds[i % 3]);
            // Red runs from 0.3 to 0.9 over seven steps and blue from 0.9 down to 0.3 over five,
            // which makes 35 different colours.
            engine::Material m = engine::Material::Lit({0.3f + (i % 7) * 0.1f, 0.5f, 0.9f - (i % 5) * 0.15f, 1.0f});
            if (i % 10 == 0) m.color.a = 0.6f;  // a few fading ones in the blended pass
            go->AddComponent<engine::MeshRenderer>(m);
            // The phase grows with the index, so the objects are spread along the path instead of
            // moving as one.
            go->AddComponent<Wander>(i * 0.37f);
        }

        auto* canvasGo = scene.CreateGameObject("Canvas");
        auto& root = canvasGo->AddComponent<engine::Canvas>()->GetRectTransform();
        auto* counters = canvasGo->AddComponent<Counters>();
        for (int i = 0; i < kImages; ++i) {
            auto& rt = engine::RectTransform::Create("Image" + std::to_string(i), root);
            rt.SetSizeDelta({70, 60});
            // Ten columns and twenty rows, 75 by 64 apart, which leaves small gaps around each 70
            // by 60 image. Image 37 is in column 7, row 3, at (188, 438).
            rt.SetAnchoredPosition({-337.0f + (i % 10) * 75.0f, 630.0f - (i / 10) * 64.0f});
            auto* img = rt.GetGameObject()->AddComponent<engine::Image>();
            img->color = {0.9f, 0.8f, 0.3f, 0.85f};
            // Alternates rounded and square corners, so both shapes are in the frame.
            img->cornerRadius = (i % 2) ? 14.0f : 0.0f;
            // Forty of the 200 images take this branch. Only these are handed to Counters, so the
            // others keep a constant fill.
            if (i % 5 == 0) {
                img->fillMethod = engine::Image::FillMethod::Radial360;
                counters->fills.emplace_back(img);
            }
        }
        for (int i = 0; i < kTexts; ++i) {
            auto& rt = engine::RectTransform::Create("Text" + std::to_string(i), root);
            rt.SetSizeDelta({150, 44});
            // Five columns and ten rows from y = -200 down to -614, over the same area as the
            // lower image rows.
            rt.SetAnchoredPosition({-300.0f + (i % 5) * 150.0f, -200.0f - (i / 5) * 46.0f});
            auto* t = rt.GetGameObject()->AddComponent<engine::Text>();
            t->fontSize = 30;
            t->color = {1, 1, 1, 1};
            t->alignment = engine::TextAnchor::MiddleCenter;
            counters->texts.emplace_back(t);
        }
    });
    engine.GetScenes().LoadScene("Bench");
    engine.Get<engine::UiRenderer>();
}

// Reads the render system's last frame, so call it after at least one Render.
void Report(benchmark::State& state, engine::Engine& engine) {
    const auto& frame = engine.Get<engine::RenderSystem>().GetLastFrame();
    state.counters["draw_items"] = static_cast<double>(frame.DrawCount());
}

void BM_FrameHeadless(benchmark::State& state) {
    // Keeps messages below Warning from adding logging work to the timed frames.
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    BuildScene(engine);
    benchutil::TimeFrames(state, engine);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_FrameBuilt(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    BuildScene(engine);
    // Declared outside the timing helper so that its overlay commands can still be counted
    // afterwards.
    engine::RenderFrame frame;
    benchutil::TimeBuiltFrames(state, engine, frame);
    state.counters["overlay_items"] = static_cast<double>(frame.overlay.Commands().size());
}
BENCHMARK(BM_FrameBuilt)->Unit(benchmark::kMicrosecond);

void BM_FrameDrawn(benchmark::State& state) {
    // Locals are destroyed in reverse order, so the engine declared further down goes before the
    // window and renderer it draws through.
    engine::SdlWindow window;
    engine::GlRenderer renderer;
    if (!benchutil::OpenDrawingWindow(state, window, renderer)) return;
    auto font = std::make_shared<engine::TtfFont>();
    // The font stays closed when no file is located or opening fails; the text measurer is then
    // not replaced.
    if (const std::string file = engine::LocateFont(); !file.empty()) font->Open(file);
    renderer.SetFont(font.get());
    engine::Engine engine;
    if (font->IsOpen()) engine.Get<engine::UiSystem>().SetTextMeasurer(font);
    BuildScene(engine);
    auto& render = engine.Get<engine::RenderSystem>();
    render.SetBackend(&renderer);
    const glm::ivec2 size = window.GetDrawableSize();
    // Gives the application the drawable size, so the screen size it works with matches the
    // surface being drawn to.
    engine.Get<engine::Application>().SetScreenSize(size.x, size.y);
    for (int i = 0; i < 3; ++i) {  // uploads and glyphs out of the way
        engine.Frame(1.0 / 60.0);
        render.Render();
        renderer.Finish();
    }
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        render.Render();
        // Finish stays inside the loop so that its time counts towards the iteration.
        renderer.Finish();
    }
    Report(state, engine);
    state.counters["gl_draw_calls"] = renderer.GetStats().drawCalls;
    state.counters["overlay_vertices"] = static_cast<double>(renderer.GetStats().overlayVertices);
    state.SetLabel(renderer.GetRendererName());
    // The render system holds a plain pointer to the local renderer. Clearing it here means the
    // engine's teardown cannot reach the renderer through it.
    render.SetBackend(nullptr);
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
