// The art kit's costs. At start: the UI icons, the fort pictures and the loading titles are
// all drawn when the game starts, so together they must stay well under a tenth of a second.
// In play: 100 animated models (zombie rigs of six parts walking through their clip and
// turning), timed headless (animation and the visibility check), with the frame built on the
// CPU, and drawn through the OpenGL backend (Mesa's llvmpipe under Xvfb, or SDL's offscreen
// driver; skipped with a message when no window can be opened).
#include "bench/lib/BenchFrames.h"
#include "bench/lib/BenchWindow.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "game/art/FortArt.h"
#include "game/art/Icons.h"
#include "game/art/LoadingTitles.h"
#include "game/art/ZombieRig.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

namespace art = bulwark::art;

constexpr int kAnimatedModels = 100;

// Turns a walker slowly, so its pose and its place in the sort change every frame.
class Wheel : public engine::Behaviour {
public:
    explicit Wheel(float speed) : speed_(speed) {}
    void Update() override { GetTransform()->Rotate({0.0f, speed_ * engine::Time::DeltaTime(), 0.0f}); }

private:
    float speed_;
};

// A 10 x 10 crowd of zombie rigs, every kind in turn, each walking from its own phase.
void BuildCrowd(engine::Engine& engine) {
    engine.GetScenes().Register("Crowd", [](engine::Scene& scene) {
        auto* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
        cam->GetTransform()->SetPosition({0, 30, -62});
        cam->GetTransform()->SetEulerAngles({22, 0, 0});
        auto* sun = scene.CreateGameObject("Sun");
        sun->AddComponent<engine::Light>();
        sun->GetTransform()->SetEulerAngles({50, 30, 0});
        std::vector<art::ZombieParts> kinds;
        std::vector<engine::ClipPtr> walks;
        for (int k = 0; k < art::kZombieKinds; ++k) {
            kinds.push_back(art::ZombieModel(static_cast<art::ZombieKind>(k)));
            walks.push_back(art::ZombieWalkClip(kinds.back()));
        }
        for (int i = 0; i < kAnimatedModels; ++i) {
            const std::size_t k = static_cast<std::size_t>(i) % kinds.size();
            auto* root = scene.CreateGameObject("Walker" + std::to_string(i));
            root->GetTransform()->SetPosition({(i % 10 - 4.5f) * 7.0f, 0.0f, (i / 10) * 7.0f});
            root->GetTransform()->SetLocalScale(glm::vec3(k >= 7 ? 0.4f : 1.0f));
            root->AddComponent<Wheel>(20.0f + static_cast<float>(i % 7) * 5.0f);
            art::BuildZombieRig(*root, kinds[k]);
            auto* animator = root->AddComponent<engine::Animator>();
            animator->AddState("Walk", walks[k]);
            animator->Play("Walk", static_cast<float>(i % 11) / 11.0f);
        }
    });
    engine.GetScenes().LoadScene("Crowd");
}

void BM_AnimatedModelsHeadless(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    BuildCrowd(engine);
    benchutil::TimeFrames(state, engine);
}
BENCHMARK(BM_AnimatedModelsHeadless)->Unit(benchmark::kMicrosecond);

void BM_AnimatedModelsBuilt(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    BuildCrowd(engine);
    engine::RenderFrame frame;
    benchutil::TimeBuiltFrames(state, engine, frame);
}
BENCHMARK(BM_AnimatedModelsBuilt)->Unit(benchmark::kMicrosecond);

void BM_AnimatedModelsDrawn(benchmark::State& state) {
    engine::SdlWindow window;
    engine::GlRenderer renderer;
    if (!benchutil::OpenDrawingWindow(state, window, renderer)) return;
    engine::Engine engine;
    BuildCrowd(engine);
    auto& render = engine.Get<engine::RenderSystem>();
    render.SetBackend(&renderer);
    const glm::ivec2 size = window.GetDrawableSize();
    engine.Get<engine::Application>().SetScreenSize(size.x, size.y);
    for (int i = 0; i < 3; ++i) {  // uploads out of the way
        engine.Frame(1.0 / 60.0);
        render.Render();
        renderer.Finish();
    }
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        render.Render();
        renderer.Finish();
    }
    state.counters["draw_items"] = static_cast<double>(render.GetLastFrame().DrawCount());
    state.counters["gl_draw_calls"] = renderer.GetStats().drawCalls;
    state.SetLabel(renderer.GetRendererName());
    render.SetBackend(nullptr);
}
BENCHMARK(BM_AnimatedModelsDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawIcons(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : art::GameIconNames()) benchmark::DoNotOptimize(art::DrawGameIcon(name).rgba.data());
}
BENCHMARK(BM_DrawIcons)->Unit(benchmark::kMillisecond);


void BM_RegisterGameIcons(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    for (auto _ : state) {
        engine::TextureLibrary library;
        art::RegisterGameIcons(library);
        benchmark::DoNotOptimize(library.Count());
    }
}
BENCHMARK(BM_RegisterGameIcons)->Unit(benchmark::kMillisecond);

// With the font opened as the game opens it (a fresh font each time, so no glyph is cached).
void BM_RegisterLoadingTitles(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    const std::string file = engine::LocateFont();
    for (auto _ : state) {
        engine::TtfGlyphRasterizer font;
        if (!font.Open(file)) {
            state.SkipWithError("no font");
            return;
        }
        engine::TextureLibrary library;
        benchmark::DoNotOptimize(art::RegisterLoadingTitles(library, &font));
    }
}
BENCHMARK(BM_RegisterLoadingTitles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
