// The preferences store under a heavy frame: many writes, then one commit.
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path ScratchFile() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern) / "prefs.db";
}

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("CurTaskNum" + std::to_string(i));
    return keys;
}

// One frame: `range(0)` writes of changing int, float and string values, then CommitFrame.
void BM_FrameOfWritesThenCommit(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    const fs::path file = ScratchFile();
    const auto keys = Keys(int(state.range(0)));
    engine::Prefs prefs;
    if (!prefs.Open(file)) std::abort();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < keys.size(); ++i) {
            switch (i % 3) {
                case 0: prefs.SetInt(keys[i], frame); break;
                case 1: prefs.SetFloat(keys[i], 1798000000.5 + frame); break;
                default: prefs.SetString(keys[i], std::to_string(frame) + "##" + std::to_string(i)); break;
            }
        }
        prefs.CommitFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    prefs.Close();
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_FrameOfWritesThenCommit)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reads come from memory: the cost of a typed read of a present key.
void BM_Read(benchmark::State& state) {
    engine::Prefs prefs;
    const auto keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i) prefs.SetInt(keys[i], int(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_Read);

}  // namespace

BENCHMARK_MAIN();
