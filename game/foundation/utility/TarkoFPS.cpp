/*
 * Counts frames in real time and draws the rate, with a hidden row of time-scale buttons. `Awake`
 * derives the layout from the screen size once; `Update` refreshes the rate and feeds presses to
 * `Tap`, which toggles `speedBln`; `OnGUI` draws the buttons only while that is set.
 */
#include "game/foundation/utility/TarkoFPS.h"

#include "game/foundation/utility/DeveloperBuild.h"

#if BULWARK_DEVELOPER
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <cmath>
#include <cstdio>

namespace bulwark {

void TarkoFPS::Awake() {
    engine::Engine& e = *engine::Engine::Current();
    e.DontDestroyOnLoad(GetGameObject());
    const auto& app = e.Get<engine::Application>();
    const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
    const bool landscape = h < w;
    // On a 1920 x 1080 screen the box is 345.6 x 86.4 at (21.6, 21.6), with a font size of 83.
    labRec.width = w * (landscape ? 0.18f : 0.21f);
    labRec.height = labRec.width * 0.25f;
    labRec.x = labRec.y = labRec.height * 0.25f;
    labelFontSize = std::round(labRec.width * 12.0f / 50.0f);

    // Five speeds plus three spare columns make 8, so a button is 240 wide on a 1920 screen. The
    // row starts at 480 and steps by 264, ending at 1776.
    const int n = static_cast<int>(speedArr.size()) + 3;
    speedRect.width = speedRect.x = static_cast<float>(app.screenWidth / n);
    speedRect.height = static_cast<float>(landscape ? app.screenHeight / 10 : app.screenHeight / 20);
    speedRect.y = speedRect.height / 3.0f;
}

void TarkoFPS::OnEnable() { drawer_.Attach(*this); }
void TarkoFPS::OnDisable() { drawer_.Detach(); }
void TarkoFPS::OnDestroy() { drawer_.Detach(); }

std::string TarkoFPS::GetSpeedLab() const {
    if (!speedBln) return "";
    char text[32];
    std::snprintf(text, sizeof text, "\nTS:%g", engine::Time::TimeScale());
    return text;
}

std::string TarkoFPS::LabelText() const {
    return "FPS:" + std::to_string(static_cast<int>(std::lround(fpsNum)));
}

void TarkoFPS::Tap(float x, float y, double now) {
    const double since = now - speedTime;
    // Stored even for a slow tap, so the next one is timed from it.
    speedTime = now;
    if (since > 0.5) return;  // a tap after a pause only starts the timing
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    const float right = labRec.x + labRec.width, bottom = labRec.y + labRec.height;
    // The tap area reaches to twice the box's right and bottom edges, so it is larger than the
    // box. `y` grows upwards here, hence the subtraction from the screen height.
    if (x < 2.0f * right && y > static_cast<float>(app.screenHeight) - 2.0f * bottom) {
        if (++touchNum >= 3) {
            touchNum = 0;
            speedBln = !speedBln;
        }
    } else {
        touchNum = 0;
    }
}

void TarkoFPS::Update() {
    // Real frame time: the counter must go on while the game is paused at time scale 0.
    ++count;
    time += engine::Time::UnscaledDeltaTime();
    if (time >= 0.5f) {
        // 30 frames in half a second show as 60. The time beyond 0.5 is carried into the next
        // window.
        fpsNum = 2.0f * static_cast<float>(count);
        count = 0;
        time -= 0.5f;
    }
    engine::Engine& e = *engine::Engine::Current();
    const float height = static_cast<float>(e.Get<engine::Application>().screenHeight);
    // Presses are measured from the top, so `y` is flipped for `Tap`.
    for (const glm::vec2 p : e.Get<engine::ImmediateGui>().GetPressesThisFrame())
        Tap(p.x, height - p.y, engine::Time::RealTime());
}

void TarkoFPS::OnGUI(engine::ImmediateGui& gui) {
    gui.Box(labRec, {0.0f, 0.0f, 0.0f, 1.0f});
    engine::GuiStyle label;
    label.fontSize = labelFontSize;
    label.textColor = fontColor;
    gui.Label({labRec.x + 4.0f, labRec.y, labRec.width - 4.0f, labRec.height}, LabelText(), label);
    if (!speedBln) return;
    engine::GuiStyle button = label;
    button.background = {0.1f, 0.1f, 0.1f, 0.85f};
    float x = 2.0f * speedRect.width;
    for (const float speed : speedArr) {
        char text[32];
        std::snprintf(text, sizeof text, "%g##speed", speed);
        if (gui.Button(text, {x, speedRect.y, speedRect.width, speedRect.height}, button)) engine::Time::SetTimeScale(speed);
        x += 1.1f * speedRect.width;
    }
}

}  // namespace bulwark
#endif
