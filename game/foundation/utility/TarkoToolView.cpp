/*
 * Draws the developer overlay and gathers its log text. `Awake` claims the shared instance and
 * sizes the buttons, enabling attaches the drawer, and `OnGUI` draws the page that `type` names,
 * so a button changes page by setting `type`. Log lines come in through the static `Log`, pass the
 * filter in `LogSelf` and collect in `logStr`. The time-scale page logs its changes through
 * `TarkoLog`, so they come back into the same text.
 */
#include "game/foundation/utility/TarkoToolView.h"

#include "game/foundation/utility/DeveloperBuild.h"

#if BULWARK_DEVELOPER
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/foundation/utility/TarkoFPS.h"
#include "game/foundation/utility/TarkoLog.h"

#include <cstdio>

namespace bulwark {

namespace {
constexpr float kGap = 4.0f;  // pixels between buttons of a row
const engine::GuiStyle kTextStyle{28.0f, {1.0f, 0.2f, 0.2f, 1.0f}, {0, 0, 0, 0}, true};
}  // namespace

std::string HalveLogText(const std::string& text, std::size_t half) {
    if (text.size() <= half) return text;
    const std::size_t line = text.find('\n', half);
    // The newline itself stays at the front: two letters, a newline, two letters, a newline and
    // two letters, cut with a half of 4, leave the last newline and the last two letters.
    if (line != std::string::npos) return text.substr(line);
    // UTF-8 continuation bytes have the top bits 10, so a cut landing inside a character moves on
    // to the start of the next one.
    std::size_t cut = half;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
    return text.substr(cut);
}

TarkoToolView* TarkoToolView::Show() {
    if (TarkoToolView* view = instance.Get()) return view;
    // Creating the overlay needs a running engine, since `Current()` is dereferenced here.
    engine::Engine& e = *engine::Engine::Current();
    engine::Scene* active = e.GetScenes().GetActiveScene();
    engine::Scene& scene = active ? *active : e.GetScenes().GetPersistentScene();
    engine::GameObject* go = scene.CreateGameObject("TarkoLogView");
    return go->AddComponent<TarkoToolView>();
}

void TarkoToolView::Log(const std::string& builder) {
    if (TarkoToolView* view = instance.Get()) view->LogSelf(builder);
}

void TarkoToolView::Awake() {
    // A second overlay does not displace the first: `Log` keeps feeding the one that woke first.
    if (!instance.Get()) instance = engine::Handle<TarkoToolView>(this);
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    const int w = app.screenWidth, h = app.screenHeight;
    // A landscape screen of 1920 by 1080 gives buttons of 120 by 135 pixels, a portrait one of
    // 1080 by 1920 gives 135 by 120. The size is taken once, on waking.
    if (h < w) {
        btnW = w / 16;
        btnH = h / 8;
    } else {
        btnW = w / 8;
        btnH = h / 16;
    }
    type = ToolViewType::TOOL;
    fontSize = app.isEditor ? 16 : 28;
    // These are the characters of the Chinese captions below and of the log's time stamp; a new
    // caption needs its characters added here.
    engine::Engine::Current()->Get<engine::ImmediateGui>().AddGlyphs("收起返回关开恢复暂停时间");
}

// Over the frame counter and a fade, so its buttons stay in sight and in reach.
void TarkoToolView::OnEnable() { drawer_.Attach(*this, 100); }
void TarkoToolView::OnDisable() { drawer_.Detach(); }
void TarkoToolView::OnDestroy() {
    drawer_.Detach();
    // Guarded so that a surplus overlay going away leaves the real instance registered.
    if (instance.Get() == this) instance = nullptr;
}

void TarkoToolView::LogSelf(const std::string& str) {
    // The search is case-sensitive and covers the time stamp as well; an empty line passes the
    // filter.
    if (!logFindStr.empty() && !str.empty() && str.find(logFindStr) == std::string::npos) return;
    // Checked before the new line is added, so the text can stand above the limit by that line
    // until the next call.
    if (logStr.size() > logLenght) logStr = HalveLogText(logStr, logLenght / 2);
    logStr += "\n[";
    logStr += std::to_string(logCount);
    logStr += "]";
    logStr += str;
    ++logCount;
}

engine::GuiStyle TarkoToolView::ButtonStyle() const {
    engine::GuiStyle s;
    s.fontSize = static_cast<float>(fontSize);
    return s;
}

engine::GuiRect TarkoToolView::Cell(int column, int row, float widthFactor) const {
    const float w = static_cast<float>(btnW), h = static_cast<float>(btnH);
    // With buttons 120 wide, column 2 starts at 2 * (120 + 4) = 248. The factor widens the cell
    // but not the column pitch.
    return {column * (w + kGap), row * (h + kGap), w * widthFactor, h};
}

void TarkoToolView::OnGUI(engine::ImmediateGui& gui) {
    switch (type) {
        case ToolViewType::TOOL: DrawTool(gui); break;
        case ToolViewType::LOG: DrawLog(gui); break;
        case ToolViewType::TIME_SCALE: DrawTimeScale(gui); break;
        case ToolViewType::FPS: DrawFps(gui); break;
    }
}

void TarkoToolView::DrawTool(engine::ImmediateGui& gui) {
    const engine::GuiStyle style = ButtonStyle();
    if (isToolMini) {
        if (gui.Button("+", {0, 0, btnW * 0.5f, btnH * 0.5f}, style)) isToolMini = false;
        return;
    }
    if (gui.Button("收起", Cell(0, 0), style)) isToolMini = true;
    if (gui.Button("LOG", Cell(1, 0), style)) type = ToolViewType::LOG;
    if (gui.Button("Time", Cell(2, 0), style)) type = ToolViewType::TIME_SCALE;
    if (gui.Button("FPS", Cell(3, 0), style)) type = ToolViewType::FPS;
}

void TarkoToolView::DrawLog(engine::ImmediateGui& gui) {
    const engine::GuiStyle style = ButtonStyle();
    if (gui.Button("返回", Cell(0, 0), style)) type = ToolViewType::TOOL;
    if (TarkoLog::IsOpen()) {
        // Closing also empties the page and restarts the numbering at 0; while the log is closed
        // no lines are composed.
        if (gui.Button("关", Cell(1, 0), style)) {
            logCount = 0;
            logStr.clear();
            TarkoLog::Close();
        }
    } else if (gui.Button("开", Cell(1, 0), style)) {
        TarkoLog::Open();
    }
    gui.TextField("logFindStr", Cell(2, 0, 2.0f), logFindStr, style);

    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
    // Starts under the button row: with a height of 1080 and buttons 135 high it runs from 139 to
    // 1016.5.
    const engine::GuiRect area{5.0f, btnH + kGap, w - 10.0f, h - 1.5f * btnH};
    // The red text stays readable over a busy field.
    gui.Box(area, {0.0f, 0.0f, 0.0f, 0.55f});
    gui.BeginScrollView("log", area);
    engine::GuiStyle text = kTextStyle;
    text.fontSize = static_cast<float>(fontSize);
    gui.Label({0.0f, 0.0f, w - 30.0f, 0.0f}, logStr, text);
    gui.EndScrollView(scrollVec);
}

namespace {
// A developer changing the pace of play wants it in the log beside what follows.
void SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    TarkoLog::Log("timeScale", scale);
}
}  // namespace

void TarkoToolView::DrawTimeScale(engine::ImmediateGui& gui) {
    const engine::GuiStyle style = ButtonStyle();
    if (gui.Button("返回", Cell(0, 0), style)) type = ToolViewType::TOOL;
    if (gui.Button("恢复", Cell(1, 0), style)) SetTimeScale(1.0f);
    char pause[32];
    // The caption carries the current scale, so it shows 1 at normal pace and 0 when paused.
    std::snprintf(pause, sizeof pause, "暂停 %g##pause", engine::Time::TimeScale());
    if (gui.Button(pause, Cell(2, 0), style)) SetTimeScale(0.0f);
    constexpr std::pair<const char*, float> kSpeeds[] = {{"0.2X", 0.2f}, {"0.6X", 0.6f}, {"1.5X", 1.5f}, {"2X", 2.0f}, {"3X", 3.0f}};
    // The bound must match the number of entries in `kSpeeds`.
    for (int i = 0; i < 5; ++i)
        if (gui.Button(kSpeeds[i].first, Cell(i, 1), style)) SetTimeScale(kSpeeds[i].second);
}

void TarkoToolView::DrawFps(engine::ImmediateGui& gui) {
    const engine::GuiStyle style = ButtonStyle();
    if (gui.Button("返回", Cell(0, 0), style)) type = ToolViewType::TOOL;
    if (TarkoFPS* fps = fpsObj.Get()) {
        if (gui.Button("Remove", Cell(1, 0), style)) {
            engine::Engine::Current()->Destroy(fps);
            // Emptied at once, so the page offers ADD again whenever the component itself goes.
            fpsObj = nullptr;
        }
    } else if (gui.Button("ADD", Cell(1, 0), style)) {
        fpsObj = engine::Handle<TarkoFPS>(GetGameObject()->AddComponent<TarkoFPS>());
    }
}

}  // namespace bulwark
#endif
