// The UI under the game's heaviest screen: a 50-row shop list (about 350 graphics) over a
// top bar, on a camera-space canvas. Measures the per-frame layout refresh, the draw list
// the renderer reads, a UI ray cast, and whole frames with a finger dragging the list; and
// the opening of the main scene's settings and store pages.
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include "game/Game.h"
#include "game/foundation/Setting.h"
#include "game/foundation/StorePage.h"
#include "tests/common/SettledTutorial.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct ShopScreen {
    engine::Engine engine;
    engine::RectTransform* view = nullptr;

    ShopScreen() {
        engine.GetScenes().Register("Shop", [](engine::Scene&) {});
        engine.GetScenes().LoadScene("Shop");
        engine::Scene& scene = *engine.GetScenes().GetActiveScene();
        auto* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        auto* canvas = scene.CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
        engine::RectTransform& root = canvas->GetRectTransform();

        auto& top = engine::RectTransform::Create("TopBar", root);
        top.SetAnchors({0, 1}, {1, 1});
        top.SetPivot({0.5f, 1});
        top.SetSizeDelta({0, 120});
        top.GetGameObject()->AddComponent<engine::Image>();
        for (int i = 0; i < 4; ++i) Label(top, "stat" + std::to_string(i), {-270.0f + 180.0f * i, -60});

        auto& list = engine::RectTransform::Create("ShopList", root);
        list.SetSizeDelta({700, 1000});
        list.GetGameObject()->AddComponent<engine::Image>();
        list.GetGameObject()->AddComponent<engine::RectMask2D>();
        auto& content = engine::RectTransform::Create("Content", list);
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 50 * 140.0f});
        for (int r = 0; r < 50; ++r) {
            auto& row = engine::RectTransform::Create("Row" + std::to_string(r), content);
            row.SetAnchors({0, 1}, {1, 1});
            row.SetPivot({0.5f, 1});
            row.SetSizeDelta({0, 130});
            row.SetAnchoredPosition({0, -140.0f * r});
            row.GetGameObject()->AddComponent<engine::Image>();
            auto& icon = engine::RectTransform::Create("icon", row);
            icon.SetSizeDelta({100, 100});
            icon.SetAnchoredPosition({-280, 0});
            icon.GetGameObject()->AddComponent<engine::Image>()->sprite = "fort" + std::to_string(r);
            Label(row, "name", {-100, 20});
            Label(row, "level", {-100, -30});
            auto& buy = engine::RectTransform::Create("button", row);
            buy.SetSizeDelta({180, 90});
            buy.SetAnchoredPosition({220, 0});
            buy.GetGameObject()->AddComponent<engine::Image>();
            buy.GetGameObject()->AddComponent<engine::Button>();
            Label(buy, "price", {0, 0});
        }
        auto* scroll = list.GetGameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = &content;
        view = &list;
        engine.Frame(1.0 / 60.0);
    }

    static void Label(engine::RectTransform& parent, const std::string& name, glm::vec2 at) {
        auto& rt = engine::RectTransform::Create(name, parent);
        rt.SetSizeDelta({160, 40});
        rt.SetAnchoredPosition(at);
        auto* t = rt.GetGameObject()->AddComponent<engine::Text>();
        t->text = "1.25M 金币";
        t->fontSize = 28;
        t->raycastTarget = false;
    }
};

void BM_UiRefreshLayout(benchmark::State& state) {
    ShopScreen s;
    auto& ui = s.engine.Get<engine::UiSystem>();
    for (auto _ : state) ui.RefreshLayout();
}
BENCHMARK(BM_UiRefreshLayout)->Unit(benchmark::kMicrosecond);

void BM_UiBuildDrawList(benchmark::State& state) {
    ShopScreen s;
    auto& ui = s.engine.Get<engine::UiSystem>();
    std::vector<engine::UiDrawItem> items;
    for (auto _ : state) {
        ui.BuildDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastAll(benchmark::State& state) {
    ShopScreen s;
    auto& ui = s.engine.Get<engine::UiSystem>();
    const glm::vec2 at = s.view->LocalToScreenPoint({220, 400});
    for (auto _ : state) benchmark::DoNotOptimize(ui.RaycastAll(at));
}
BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);

// A whole frame while a finger drags the list (input, layout, scrolling, end of frame),
// plus the draw list a renderer builds after it.
void BM_UiFrameWhileScrolling(benchmark::State& state) {
    ShopScreen s;
    auto& events = s.engine.Get<engine::EventSystem>();
    auto& ui = s.engine.Get<engine::UiSystem>();
    std::vector<engine::UiDrawItem> items;
    const glm::vec2 start = s.view->LocalToScreenPoint({0, -300});
    events.PointerDown(start);
    float y = 0.0f;
    for (auto _ : state) {
        y = y > 300.0f ? 0.0f : y + 5.0f;
        events.PointerMove(start - glm::vec2(0.0f, y));
        s.engine.Frame(1.0 / 60.0);
        ui.BuildDrawList(items);
    }
}
BENCHMARK(BM_UiFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

// The settings and store pages of the real main scene: the logic of one opening (the press,
// the page's activation and its first frame, with the layout of what it shows), then its
// closing, so every iteration opens a closed page. The target is under 1 ms an opening.
struct MainScreen {
    engine::Engine engine;
    MainScreen() {
        bulwark::RegisterGame(engine);
        testutil::SettleTutorial(engine.GetPrefs());
        engine.GetScenes().LoadScene(bulwark::kMainScene);
        for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    }
    void Settle() {
        for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
    }
};

void BM_SettingPageOpens(benchmark::State& state) {
    MainScreen s;
    auto* setting = s.engine.Find("Canvas/Setting")->GetComponent<bulwark::Setting>();
    auto& ui = s.engine.Get<engine::UiSystem>();
    for (auto _ : state) {
        setting->OpenSetting();
        s.engine.Frame(1.0 / 60.0);
        ui.RefreshLayout();
        state.PauseTiming();
        setting->CloseSetting();
        s.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingPageOpens)->Unit(benchmark::kMicrosecond);

void BM_StorePageOpens(benchmark::State& state) {
    MainScreen s;
    auto* store = s.engine.Find("Canvas/StorePage", true)->GetComponent<bulwark::StorePage>();
    auto& ui = s.engine.Get<engine::UiSystem>();
    for (auto _ : state) {
        store->Open();
        s.engine.Frame(1.0 / 60.0);
        ui.RefreshLayout();
        state.PauseTiming();
        store->Back();
        s.Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StorePageOpens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
