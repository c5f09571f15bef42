// How long the game's start-up spends synthesising its sounds (the target is well under
// 200 ms for all of them), and what one music loop and one short effect cost.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipSynth.h"
#include "game/art/Sounds.h"

#include <benchmark/benchmark.h>

static void BM_RegisterGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioLibrary library;
        bulwark::art::RegisterGameSounds(library);
        benchmark::DoNotOptimize(library.Count());
    }
}
BENCHMARK(BM_RegisterGameSounds)->Unit(benchmark::kMillisecond);

static void BM_ShortTone(benchmark::State& state) {
    engine::SynthNote note;
    note.wave = engine::Waveform::Square;
    note.hold = 0.1;
    for (auto _ : state) {
        engine::ClipSynth synth;
        synth.Add(note);
        benchmark::DoNotOptimize(synth.Render("tone").FrameCount());
    }
}
BENCHMARK(BM_ShortTone)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
