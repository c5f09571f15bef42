// What the fort shop page's fifty rows cost: the real main scene, booted headless with a
// settled tutorial. "build" times making every row from its template (what the scene does
// once before its first frame); "refresh" times re-dressing them all for the stored keys and
// the gold (what every opening of the page does), with the top level moving between 10 and
// 30 each time, so rows change kind.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/GameDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/Game.h"
#include "game/board/ShopManager.h"
#include "tests/common/SettledTutorial.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

class ShopScene {
public:
    ShopScene() : driver_(engine_) {
        bulwark::RegisterGame(engine_);
        testutil::SettleTutorial(engine_.GetPrefs());
        engine_.GetPrefs().SetInt("maxFortLv", 10);
        engine_.GetScenes().LoadScene(bulwark::kMainScene);
        driver_.RunSeconds(1.0);
        driver_.Tap("ShootShopShop_Button");
        driver_.RunFrames(1);
    }
    bulwark::ShopManager& Rows() { return *bulwark::ShopManager::Instance(); }
    engine::Engine& GetEngine() { return engine_; }
    void Frame() { driver_.RunFrames(1); }

    // Takes the rows away (gone at the end of the next frame), so they can be built again.
    void ClearRows() {
        bulwark::ShopManager& rows = Rows();
        for (engine::Transform* row : rows.fortParent->GetTransform()->GetChildren()) engine_.Destroy(row->GetGameObject());
        Frame();
        rows.finishInit = false;
    }

private:
    engine::Engine engine_;
    engine::GameDriver driver_;
};

template <class F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildRows(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    ShopScene scene;
    for (auto _ : state) {
        scene.ClearRows();
        state.SetIterationTime(Seconds([&] { scene.Rows().InitShopAll(); }));
    }
    state.counters["rows"] = static_cast<double>(scene.Rows().fortParent->GetTransform()->GetChildCount());
}
BENCHMARK(BM_BuildRows)->Name("build 50 rows")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RefreshRows(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    ShopScene scene;
    int turn = 0;
    for (auto _ : state) {
        scene.GetEngine().GetPrefs().SetInt("maxFortLv", ++turn % 2 == 0 ? 10 : 30);
        state.SetIterationTime(Seconds([&] { scene.Rows().UpdateShop(); }));
        scene.Frame();
    }
}
BENCHMARK(BM_RefreshRows)->Name("refresh 50 rows")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
