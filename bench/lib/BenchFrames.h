#pragma once
// The timed loops the render and art benchmarks share: frames of logic only, and frames
// whose render description is built on the CPU as the window would draw it.
#include "engine/core/Engine.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

namespace benchutil {

/// Times engine frames of 1/60 s after one warm-up frame.
inline void TimeFrames(benchmark::State& state, engine::Engine& engine) {
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}

/// Times engine frames with the 540x960 render frame built after each into `frame`.
inline void TimeBuiltFrames(benchmark::State& state, engine::Engine& engine, engine::RenderFrame& frame) {
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        engine.Get<engine::RenderSystem>().BuildFrame(frame, 540, 960);
        benchmark::DoNotOptimize(frame.dynamicVertices.data());
    }
    state.counters["draw_items"] = static_cast<double>(frame.DrawCount());
}

}  // namespace benchutil
