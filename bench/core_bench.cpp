// Per-frame costs of the engine core: an empty frame, preference writes, tweens, routines,
// and the cost of deactivating and destroying many objects at once.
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

/// A behaviour that waits in a routine while enabled and keeps a repeating call, as the
/// game's managers and units do; it has no per-frame hooks.
class Waiter : public engine::Behaviour {
public:
    void OnEnable() override { StartRoutine(Wait()); }
    void Awake() override { InvokeRepeating("Tick", 1000.0f, 1000.0f, [] {}); }
    engine::Routine Wait() { co_await engine::WaitSeconds(1000.0f); }
};

// Deactivating N objects in one go (each stops its routine), as a page or a field closing.
// The objects are made active again, and a frame run, outside the timed part.
void BM_DeactivateObjects(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(w.GetScene().CreateGameObject("D"));
        objects.back()->AddComponent<Waiter>();
    }
    w.engine.Frame(kFrame);
    for (auto _ : state) {
        for (engine::GameObject* go : objects) go->SetActive(false);
        state.PauseTiming();
        for (engine::GameObject* go : objects) go->SetActive(true);
        w.engine.Frame(kFrame);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DeactivateObjects)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Destroying N root objects (each with a routine and a repeating call) and the frame whose
// end frees them. The roots are made outside the timed part, behind a root that stays.
void BM_DestroyRoots(benchmark::State& state) {
    World w;
    const int count = static_cast<int>(state.range(0));
    w.GetScene().CreateGameObject("Stays");
    std::vector<engine::GameObject*> roots;
    for (auto _ : state) {
        state.PauseTiming();
        roots.clear();
        for (int i = 0; i < count; ++i) {
            roots.push_back(w.GetScene().CreateGameObject("X"));
            roots.back()->AddComponent<Waiter>();
        }
        w.engine.Frame(kFrame);
        state.ResumeTiming();
        for (engine::GameObject* go : roots) w.engine.Destroy(go);
        w.engine.Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
