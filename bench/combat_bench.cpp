// What one zombie kill costs at the busiest moment of play: the real main scene, booted
// headless with a settled tutorial, fifteen forts on the board and forty zombies in the field.
// A kill pays its gold (the buy button re-tests its price), counts the kill and makes every
// fort re-aim; only that call is timed. Between kills an untimed frame runs and a fresh
// zombie takes the dead one's place and the progress bar is held short of the boss, so every
// kill meets the same field.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/GameDriver.h"
#include "game/Game.h"
#include "game/board/Plantform3D.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/Zombie.h"
#include "game/progression/Progress.h"
#include "tests/common/SettledTutorial.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kForts = 15;
constexpr int kZombies = 40;

class PeakField {
public:
    PeakField() : driver_(engine_) {
        bulwark::RegisterGame(engine_);
        testutil::SettleTutorial(engine_.GetPrefs());
        // Levels 1..15, so the forts hold every kind of weapon the first levels have.
        for (int slot = 0; slot < kForts; ++slot)
            engine_.GetPrefs().SetInt(bulwark::Plantform3D::SlotKey(slot), slot + 1);
        engine_.GetScenes().LoadScene(bulwark::kMainScene);
        driver_.RunSeconds(1.0);
        Generator().StopGenerateZombie();
        Generator().TimeInitialization = false;
        for (int i = 0; i < kZombies; ++i) Spawn(i);
        driver_.RunSeconds(0.5);  // the forts find their targets and turn to them
    }

    bulwark::BrickGenerate& Generator() { return *bulwark::BrickGenerate::Instance(); }

    // A zombie that stands still in lane `i` and that no shot kills; its maximum health (which
    // sets the reward) stays the generator's, so a kill pays what a kill in play pays.
    bulwark::Zombie* Spawn(int i) {
        const glm::vec3 at{-9.0f + 0.45f * static_cast<float>(i % kZombies), 0.0f, -30.0f - static_cast<float>(i % 20)};
        std::vector<glm::vec3> anchors(18, at);
        bulwark::Zombie* z = Generator().GenerateSingleZombie(1.0f, 0, anchors);
        if (!z) return nullptr;
        z->hp = 1.0e9f;
        z->speed = 0.0f;
        return z;
    }

    // The most recently arrived zombie still alive.
    bulwark::Zombie* Victim() {
        const auto& list = Generator().AttackZombies();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (bulwark::Zombie* z = it->Get(); z && z->hp > 0.0f) return z;
        return nullptr;
    }

    // Keeps the progress bar short of full, so no boss comes to clear the field.
    void HoldProgress() {
        if (auto* progress = bulwark::Progress::Instance()) progress->value = 0.0f;
    }
    void Frame() { driver_.RunFrames(1); }
    [[nodiscard]] std::size_t Alive() { return Generator().AttackZombies().size(); }

private:
    engine::Engine engine_;
    engine::GameDriver driver_;
};

void BM_OneKillAtPeak(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    PeakField field;
    int spawned = kZombies;
    for (auto _ : state) {
        bulwark::Zombie* victim = field.Victim();
        if (!victim) {
            state.SkipWithError("no zombie to kill");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        victim->OnHit(2.0e9f);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        field.Spawn(spawned++);
        field.HoldProgress();
        field.Frame();
    }
    state.counters["zombies"] = static_cast<double>(field.Alive());
}
BENCHMARK(BM_OneKillAtPeak)->Name("one kill at peak")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
