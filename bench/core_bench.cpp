// Per-frame costs of the engine core: an empty frame, preference writes, tweens, routines.
// Run: ./build/core_bench (see docs/core-bench.md).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// An engine with an empty active scene, as a fresh process would have.
struct World {
    engine::Engine engine;
    World() {
        engine.GetScenes().Register("Bench", [](engine::Scene&) {});
        engine.GetScenes().LoadScene("Bench");
    }
    engine::Scene& GetScene() { return *engine.GetScenes().GetActiveScene(); }
};

/// A behaviour whose one routine resumes every frame.
class Ticker : public engine::Behaviour {
public:
    long ticks = 0;
    void Start() override { StartRoutine(Tick()); }
    engine::Routine Tick() {
        for (;;) {
            co_await engine::NextFrame{};
            ++ticks;
        }
    }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    World w;
    for (auto _ : state) w.engine.Frame(kFrame);
}
BENCHMARK(BM_EmptySceneFrame);

// 10,000 SetInt calls made during one frame, then the frame (whose end commits them).
void BM_PrefsWritesPerFrame(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "bulwark_core_bench_prefs.db";
    std::filesystem::remove(file);
    {
        World w;
        w.engine.GetPrefs().Open(file);
        const int writes = static_cast<int>(state.range(0));
        std::vector<std::string> keys;
        for (int i = 0; i < 64; ++i) keys.push_back("counter" + std::to_string(i));
        int value = 0;
        for (auto _ : state) {
            for (int i = 0; i < writes; ++i) w.engine.GetPrefs().SetInt(keys[static_cast<std::size_t>(i) & 63], ++value);
            w.engine.Frame(kFrame);
        }
        state.SetItemsProcessed(state.iterations() * writes);
        w.engine.GetPrefs().Close();
    }
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}
BENCHMARK(BM_PrefsWritesPerFrame)->Arg(10000);

// 1,000 endless tweens on 1,000 objects (moves, scales and a sequence mix), one frame each.
void BM_ActiveTweensFrame(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform* t = w.GetScene().CreateGameObject("T" + std::to_string(i))->GetTransform();
        switch (i % 4) {
            case 0: engine::Tweens::DoMove(t, {1, 2, 3}, 0.7f).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 1: engine::Tweens::DoScale(t, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true); break;
            case 2: engine::Tweens::DoMoveY(t, 4.0f, 0.3f).SetRelative().SetLoops(-1); break;
            default: {
                auto& seq = engine::Tweens::NewSequence();
                seq.Append(engine::Tweens::DoLocalMoveY(t, 20.0f, 0.2f)).Append(engine::Tweens::DoLocalMoveY(t, 0.0f, 0.2f));
                seq.SetLoops(-1);
            }
        }
    }
    w.engine.Frame(kFrame);
    for (auto _ : state) w.engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["active"] = static_cast<double>(w.engine.Get<engine::TweenManager>().GetActiveCount());
}
BENCHMARK(BM_ActiveTweensFrame)->Arg(1000);

// Making 1,000 tweens and killing them by target in one frame (a kill storm).
void BM_TweenStartAndKill(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> targets;
    for (int i = 0; i < count; ++i) targets.push_back(w.GetScene().CreateGameObject("K")->GetTransform());
    for (auto _ : state) {
        for (engine::Transform* t : targets) engine::Tweens::DoScale(t, 1.5f, 0.3f).OnComplete([] {});
        for (engine::Transform* t : targets) engine::Tweens::Kill(t);
        w.engine.Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenStartAndKill)->Arg(1000);

// 1,000 behaviours, each with a routine resumed every frame.
void BM_RoutinesFrame(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) w.GetScene().CreateGameObject("R")->AddComponent<Ticker>();
    w.engine.Frame(kFrame);
    for (auto _ : state) w.engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["routines"] = static_cast<double>(w.engine.GetScheduler().GetRoutineCount());
}
BENCHMARK(BM_RoutinesFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
