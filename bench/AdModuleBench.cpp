// The ad module's hot paths: a show decision over a 50-unit pool, parsing a 50-unit
// configuration, and one save of the module's store.
#include "admodule/AdHelper.h"
#include "admodule/AdModuleState.h"
#include "admodule/DataHelper.h"
#include "admodule/ILoader.h"
#include "admodule/InternalHelper.h"
#include "admodule/KAdsAPI.h"
#include "admodule/LoaderManager.h"
#include "admodule/PlatEmpty.h"
#include "admodule/PushDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using namespace bulwark::ads;

namespace {

// A platform that serves every network and sends nothing anywhere.
class QuietPlat : public PlatEmpty {
public:
    // Says yes whatever the name, so the invented networks net0 to net4 are not turned away for
    // lack of support.
    bool HasAdType(const std::string&, AdType) override { return true; }
};

// The 50 records share five networks and apps but have their own key and unit. 37 and 50 have no
// common factor, so i * 37 % 50 takes each value from 0 to 49 once and the last field runs from
// 0.5 to 15.2 in mixed order: i = 1 gives 11.6 and i = 2 gives 7.7.
nlohmann::json FiftyUnitConfig() {
    nlohmann::json records = nlohmann::json::array();
    for (int i = 0; i < 50; ++i)
        records.push_back("net" + std::to_string(i % 5) + "|app" + std::to_string(i % 5) + "|key" + std::to_string(i) + "|unit" +
                          std::to_string(i) + "|1|100|" + std::to_string(0.5 + (i * 37 % 50) * 0.3));
    nlohmann::json cover = nlohmann::json::array();
    // Covers 17 sites. Sites 1 to 3 get rate 0 and those from -13 to 0 get rate 100, which is what
    // lets the benchmarks below pick an outcome by site number.
    for (int site = -13; site <= 3; ++site) cover.push_back({{"site", site}, {"rate", site > 0 ? 0 : 100}, {"limit", 1000000}});
    // The JSON library reads a brace list as an object when its elements are pairs starting with a
    // string, and as an array otherwise, so `data` becomes an array of two pools holding the same
    // records.
    return {{"status", 1}, {"coverParam", cover}, {"data", {{{"pool_type", 1}, {"batchSize", 3}, {"ad_detail", records}}, {{"pool_type", 0}, {"ad_detail", records}}}}};
}

// An engine on a device with the module's tables filled and every unit of both pools ready.
struct Stocked {
    // The order in the constructor matters: the platform is in place before the configuration is
    // parsed, and the units are marked ready last, because the loop walks the pools that parsing
    // fills.
    engine::Engine engine;
    Stocked() {
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine.Get<engine::Application>().isEditor = false;
        engine.Get<AdModuleState>().currentPlat = std::make_unique<QuietPlat>();
        DataHelper::load();
        AdHelper::ParseADConfig(FiftyUnitConfig());
        for (AdType pool : {AdType::Video, AdType::AD})
            for (const auto& d : PushDataManager::GetPool(pool)) LoaderManager::mLoader()->addReady(pool, d);
    }
};

// Site -3 has rate 100 and its units are ready. Clearing the map is part of the timed loop, so its
// small cost is in the result.
void BM_ShowDecisionServed(benchmark::State& state) {
    Stocked s;
    auto& st = s.engine.Get<AdModuleState>();
    for (auto _ : state) {
        st.playStatusMap.clear();  // as if the 3 s guard had ended
        benchmark::DoNotOptimize(KAdsAPI::ShowAd(-3, [](bool) {}));
    }
    // Guards the figure: if the configuration no longer yields 50 units, the benchmark reports an
    // error instead of a time for a smaller pool.
    if (PushDataManager::GetPool(AdType::Video).size() != 50) state.SkipWithError("the pool does not hold 50 units");
}
BENCHMARK(BM_ShowDecisionServed);

// Site 2 has rate 0, so this measures a refusal although the units are ready.
void BM_ShowDecisionRefusedByRate(benchmark::State& state) {
    Stocked s;
    for (auto _ : state) benchmark::DoNotOptimize(KAdsAPI::ShowAd(2, [](bool) {}));
}
BENCHMARK(BM_ShowDecisionRefusedByRate);

// Uses the same site as the served case, but first takes the Video units off the ready list; the
// AD pool's units stay ready.
void BM_ShowDecisionNothingReady(benchmark::State& state) {
    Stocked s;
    for (const auto& d : PushDataManager::GetPool(AdType::Video)) LoaderManager::removeReady(AdType::Video, d);
    for (auto _ : state) benchmark::DoNotOptimize(KAdsAPI::ShowAd(-3, [](bool) {}));
}
BENCHMARK(BM_ShowDecisionNothingReady);

// Decoding the text and parsing it into fresh tables (each run in a fresh engine).
void BM_ParseFiftyUnitConfiguration(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    // Serialised once outside the loop, so only decoding and parsing are timed.
    const std::string text = FiftyUnitConfig().dump();
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner scope destroys the engine while timing is paused. Without the second pause
            // and this scope, tearing the engine down would count as parsing.
            auto e = std::make_unique<engine::Engine>();
            e->Get<engine::Application>().isEditor = false;
            e->Get<AdModuleState>().currentPlat = std::make_unique<QuietPlat>();
            DataHelper::load();
            state.ResumeTiming();
            AdHelper::ParseADConfig(nlohmann::json::parse(text));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseFiftyUnitConfiguration)->Unit(benchmark::kMicrosecond);

// One save of 200 keys: serialise, write the temporary file, (flush it to the disk,) rename.
void BM_SaveTwoHundredKeys(benchmark::State& state) {
    // The argument is 1 for a save flushed to disk and 0 for one without the flush.
    const bool flush = state.range(0) != 0;
    std::string pattern = (fs::temp_directory_path() / "ad-store-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on `pattern` holds the name of the new
    // directory.
    if (!mkdtemp(pattern.data())) std::abort();
    const std::string path = (fs::path(pattern) / DataHelper::kFileName).string();
    std::map<std::string, std::string> map;
    for (int i = 0; i < 200; ++i) map["2024-05-01_pushitem_Video_app" + std::to_string(i) + "_unit" + std::to_string(i)] = std::to_string(i);
    for (auto _ : state)
        if (!DataHelper::WriteStoreFile(path, map, flush)) state.SkipWithError("the save failed");
    // Removes the directory with the store file, which each iteration saved to the same path.
    fs::remove_all(pattern);
}
// Uses the same 200 keys as the save benchmark but touches no file, so the difference between the
// two is the cost of writing.
void BM_StoreTextOfTwoHundredKeys(benchmark::State& state) {
    std::map<std::string, std::string> map;
    for (int i = 0; i < 200; ++i) map["2024-05-01_pushitem_Video_app" + std::to_string(i) + "_unit" + std::to_string(i)] = std::to_string(i);
    for (auto _ : state) benchmark::DoNotOptimize(DataHelper::StoreText(map));
}
BENCHMARK(BM_StoreTextOfTwoHundredKeys)->Unit(benchmark::kMicrosecond);

// Registers the flushed run first, then the unflushed one, labelled flushed:1 and flushed:0.
BENCHMARK(BM_SaveTwoHundredKeys)->Arg(1)->Arg(0)->ArgName("flushed")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
