/*
 * Steps the engine in fixed frames and feeds it input, so a game can be played without a window.
 * Game time passes in RunFrames or in the matching loop of RunUntil, and both call afterFrame
 * after each frame they step. Pointer input takes one of two ways: through the functions in route_
 * where they are set, otherwise straight to the hooks of the pressed object, with held_ carrying
 * that object from Press to Release. Immediate buttons and keys go through the EventSystem
 * instead.
 */
#include "engine/testing/GameDriver.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/ImmediateGui.h"

#include <cstdlib>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Liveness is tested just before each call, so a behaviour that an earlier hook in the same pass
// disabled is skipped.
template <typename Fn>
void ForEachLiveBehaviour(GameObject& go, Fn fn) {
    for (auto* b : go.GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) fn(*b);
}

}  // namespace

void GameDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_.Frame(kFrameSeconds);
        if (afterFrame) afterFrame();
    }
}

namespace {
// The frames of `seconds` of play: none for a negative or NaN span, at most what an int counts.
int FramesFor(double seconds) {
    // Written as a negated comparison because NaN compares false with everything and so ends up
    // here too.
    if (!(seconds > 0.0)) return 0;
    // Adding 0.5 before the cast rounds to the nearest frame: 0.02 s gives 1.7 and runs 1 frame,
    // 0.005 s gives 0.8 and runs none.
    const double frames = seconds * 60.0 + 0.5;
    // Casting a double beyond the range of int is undefined, so the cap comes before the cast.
    return frames >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(frames);
}
}  // namespace

void GameDriver::RunSeconds(double seconds) { RunFrames(FramesFor(seconds)); }

// The condition is asked before each frame and once more after the last. One that already holds
// costs no frame, and a span of zero still asks once.
bool GameDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int maxFrames = FramesFor(maxSeconds);
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.Frame(kFrameSeconds);
        if (afterFrame) afterFrame();
    }
    return done();
}

void GameDriver::AdvanceRealTime(double seconds) { engine_.GetClock().AdvanceReal(seconds); }
void GameDriver::Pause() { engine_.RaiseApplicationPause(true); }
void GameDriver::Resume() { engine_.RaiseApplicationPause(false); }

// The quit callbacks come first, while the store is still open for whatever they write.
void GameDriver::Quit() {
    engine_.RaiseApplicationQuit();
    engine_.GetPrefs().Close();
}

GameObject* GameDriver::Find(std::string_view path) const { return engine_.Find(path, true); }

bool GameDriver::Press(std::string_view path) {
    // At most one press is held at a time. The old one ends even if the new path turns out not to
    // exist.
    Release();
    GameObject* go = Find(path);
    if (!go) return false;
    // With a route, held_ stays empty and no frame is run here; the route's answer is the result.
    if (route_.press) return route_.press(*go);
    held_ = go;
    PointerEvent e;
    e.pressed = go;
    ForEachLiveBehaviour(*go, [&](Behaviour& b) { b.OnPointerDown(e); });
    RunFrames(1);
    return true;
}

bool GameDriver::Release() {
    if (route_.release) return route_.release();
    GameObject* go = held_.Get();
    // Cleared before the hooks run, so a hook that calls Release again finds nothing held.
    held_.Reset();
    if (!go) return false;
    PointerEvent e;
    e.pressed = go;
    ForEachLiveBehaviour(*go, [&](Behaviour& b) { b.OnPointerUp(e); });
    // The object is checked again because OnPointerUp may have deactivated it, and then no click
    // follows.
    if (go->IsActiveInHierarchy()) ForEachLiveBehaviour(*go, [&](Behaviour& b) { b.OnPointerClick(e); });
    RunFrames(1);
    return true;
}

bool GameDriver::Tap(std::string_view path) {
    if (!Press(path)) return false;
    return Release();
}

// A missing target returns before Press is reached, so a press held from earlier stays held.
bool GameDriver::Drag(std::string_view from, std::string_view to) {
    GameObject* target = Find(to);
    if (!target || !Press(from)) return false;
    if (route_.dragTo) {
        // The pointer is released whatever dragTo returns.
        route_.dragTo(*target, 10);
        return Release();
    }
    // Without routing a drag is a press on `from` and drag frames; the release lands on it.
    if (GameObject* go = held_.Get()) {
        PointerEvent e;
        e.pressed = go;
        e.dragging = true;
        for (int i = 0; i < 10; ++i) {
            ForEachLiveBehaviour(*go, [&](Behaviour& b) { b.OnDrag(e); });
            RunFrames(1);
        }
    }
    return Release();
}

nlohmann::json GameDriver::DescribeObject(std::string_view path) const {
    GameObject* go = Find(path);
    if (!go) return nullptr;
    const glm::vec3 p = go->GetTransform()->GetPosition();
    nlohmann::json out = {{"path", std::string(path)},
                          {"name", go->GetName()},
                          {"active", go->IsActiveInHierarchy()},
                          {"tag", go->GetTag()},
                          {"position", {p.x, p.y, p.z}}};
    // Components add to the same JSON object as the fields above, so their keys share one
    // namespace with "name", "tag" and the rest.
    for (auto& c : go->GetAllComponents()) c->Describe(out);
    return out;
}

nlohmann::json GameDriver::DescribePref(const std::string& key) const {
    const Prefs& prefs = engine_.GetPrefs();
    nlohmann::json out = {{"key", key}};
    const Prefs::Value* v = prefs.Find(key);
    // An unset key gets a null type and value, which tells it apart from a stored 0 or an empty
    // string.
    if (!v) {
        out["type"] = nullptr;
        out["value"] = nullptr;
    } else if (auto* i = std::get_if<int>(v)) {
        out["type"] = "int";
        out["value"] = *i;
    } else if (auto* f = std::get_if<double>(v)) {
        out["type"] = "float";
        out["value"] = *f;
    } else {
        out["type"] = "string";
        // std::get throws on a mismatch, so this branch relies on string being the only
        // alternative left after int and double.
        out["value"] = std::get<std::string>(*v);
    }
    return out;
}

bool GameDriver::TapGui(std::string_view label) {
    auto* gui = engine_.Find<ImmediateGui>();
    const ImmediateGui::Control* button = gui ? gui->FindButton(label) : nullptr;
    if (!button) return false;
    // The centre is copied before any frame runs, so nothing below depends on `button` once the
    // gui has been laid out again.
    const glm::vec2 at = button->rect.Center();
    auto& events = engine_.Get<EventSystem>();
    events.PointerMove(at);
    events.PointerDown(at);
    RunFrames(2);
    events.PointerUp(at);
    RunFrames(2);
    return true;
}

bool GameDriver::PressKey(std::string_view name) {
    Key key = Key::Unknown;
    // Relies on the letters being consecutive in Key: "C" becomes Key::A + 2. Lower case is not
    // matched.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') key = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    // The length test keeps a lone "F" as the letter. "F5" becomes Key::F1 + 4, while "F0" and
    // "F13" stay Unknown.
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(std::string(name.substr(1)).c_str());
        if (n >= 1 && n <= 12) key = static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    if (name == "Enter") key = Key::Enter;
    if (name == "Escape") key = Key::Escape;
    if (name == "Backspace") key = Key::Backspace;
    if (name == "Space") key = Key::Space;
    if (name == "Up") key = Key::Up;
    if (name == "Down") key = Key::Down;
    if (name == "PageUp") key = Key::PageUp;
    if (name == "PageDown") key = Key::PageDown;
    if (name == "Home") key = Key::Home;
    if (name == "End") key = Key::End;
    if (key == Key::Unknown) return false;
    auto& events = engine_.Get<EventSystem>();
    events.KeyDown(key);
    // A frame between down and up gives the game one frame with the key held.
    RunFrames(1);
    events.KeyUp(key);
    RunFrames(1);
    return true;
}

}  // namespace engine
