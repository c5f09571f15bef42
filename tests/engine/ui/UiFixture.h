/*
 * Sets up the scene the UI tests share and gives them short ways to fill and poke it. The
 * constructor makes the camera, the canvas and the pointer route, so a test body can hang rects
 * under Root at once. Taps go in through the event system, reach the pointer hooks of the objects
 * hit, and come back as text from the loggers, which write into one shared list in the order they
 * hear things.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/EngineFixture.h"

#include <string>
#include <vector>

namespace uitest {

/// Writes every pointer hook it hears into a log as "<name>.<Hook>".
class PointerLog : public engine::Behaviour {
public:
    PointerLog() = default;
    // The list is borrowed, not copied, so it must outlive the component.
    PointerLog(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerDown(const engine::PointerEvent&) override { Add("Down"); }
    void OnPointerUp(const engine::PointerEvent&) override { Add("Up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Add("Click"); }
    void OnDrag(const engine::PointerEvent& e) override {
        Add("Drag");
        // Kept as a value, so a test can still read the drag after the hook has returned.
        lastDrag = e;
    }
    void OnPointerEnter(const engine::PointerEvent&) override { Add("Enter"); }
    void OnPointerExit(const engine::PointerEvent&) override { Add("Exit"); }
    engine::PointerEvent lastDrag;

private:
    void Add(const char* what) {
        // A default-made logger has no list and stays silent, though it still keeps the last drag.
        if (log_) log_->push_back(name_ + "." + what);
    }
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

/// A 540x960 screen, a main camera at the origin looking along +Z, a camera-space canvas
/// "Canvas" of 750x1334 reference units, and taps routed through the event system.
class UiTest : public testutil::EngineTest {
protected:
    UiTest() {
        auto& app = engine.Get<engine::Application>();
        app.screenWidth = 540;
        app.screenHeight = 960;
        auto* camGo = scene().CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        camera = camGo->AddComponent<engine::Camera>();
        auto* canvasGo = scene().CreateGameObject("Canvas");
        canvas = canvasGo->AddComponent<engine::Canvas>();
        events = &engine.Get<engine::EventSystem>();
        engine::InstallPointerRoute(driver, engine);
    }

    engine::RectTransform& Root() { return canvas->GetRectTransform(); }

    /// A child rect centred at `pos` (canvas units from the parent's centre) of `size`.
    engine::RectTransform& Rect(const std::string& name, engine::RectTransform& parent, glm::vec2 pos,
                                glm::vec2 size) {
        auto& rt = engine::RectTransform::Create(name, parent);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }
    /// The same with an Image that takes input.
    engine::RectTransform& Panel(const std::string& name, engine::RectTransform& parent, glm::vec2 pos,
                                 glm::vec2 size) {
        auto& rt = Rect(name, parent, pos, size);
        rt.GetGameObject()->AddComponent<engine::Image>();
        return rt;
    }
    PointerLog* Log(engine::RectTransform& rt) { return Log(*rt.GetGameObject()); }
    // The name is copied when the logger is attached, so renaming the object later does not change
    // its entries.
    PointerLog* Log(engine::GameObject& go) { return go.AddComponent<PointerLog>(&log, go.GetName()); }

    glm::vec2 Center(engine::RectTransform& rt) {
        const auto c = rt.GetScreenCorners();
        // The mean of the four corners is the middle even when the rect is turned on the screen.
        return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    }
    void TapAt(glm::vec2 p) {
        events->PointerDown(p);
        // Press and release fall in separate frames, and one more frame runs after the release, so
        // its effects can be checked on return.
        Frames(1);
        events->PointerUp(p);
        Frames(1);
    }
    std::vector<std::string> TakeLog() {
        // Emptying the list on each read means the next check sees only what happened since this
        // one.
        auto out = log;
        log.clear();
        return out;
    }

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace uitest
