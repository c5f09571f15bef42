// The art kit's start-up cost: the UI icons, the fort pictures and the loading titles are all
// drawn when the game starts, so together they must stay well under a tenth of a second.
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"
#include "game/art/FortArt.h"
#include "game/art/Icons.h"
#include "game/art/LoadingTitles.h"

#include <benchmark/benchmark.h>

namespace {

namespace art = bulwark::art;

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
