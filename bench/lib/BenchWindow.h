#pragma once
// A hidden window with an OpenGL 3.3 renderer for the benchmarks' drawn cases.
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace benchutil {

/// Opens `window` hidden (offscreen when there is no display) and starts `renderer`; on
/// failure the benchmark is skipped with the reason and false is returned.
inline bool OpenDrawingWindow(benchmark::State& state, engine::SdlWindow& window, engine::GlRenderer& renderer) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::SdlWindow::Config config;
    config.hidden = true;
    config.vsync = false;
    config.allowOffscreen = true;
    std::string error;
    if (!window.Open(config, error)) {
        state.SkipWithError(("no window for the drawn case: " + error).c_str());
        return false;
    }
    if (!renderer.Init(error)) {
        state.SkipWithError(("no OpenGL 3.3: " + error).c_str());
        return false;
    }
    return true;
}

}  // namespace benchutil
