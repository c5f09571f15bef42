#include "engine/testing/GameDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <typename Fn>
void ForEachLiveBehaviour(GameObject& go, Fn fn) {
    for (auto* b : go.GetComponents<Behaviour>())
        if (b->IsActiveAndEnabled()) fn(*b);
}

}  // namespace

void GameDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kFrameSeconds);
}

void GameDriver::RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

bool GameDriver::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int maxFrames = static_cast<int>(maxSeconds * 60.0 + 0.5);
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.Frame(kFrameSeconds);
    }
    return done();
}

void GameDriver::AdvanceRealTime(double seconds) { engine_.GetClock().AdvanceReal(seconds); }
void GameDriver::Pause() { engine_.RaiseApplicationPause(true); }
void GameDriver::Resume() { engine_.RaiseApplicationPause(false); }

void GameDriver::Quit() {
    engine_.RaiseApplicationQuit();
    engine_.GetPrefs().Close();
}

GameObject* GameDriver::Find(std::string_view path) const { return engine_.Find(path, true); }

bool GameDriver::Press(std::string_view path) {
    Release();
    GameObject* go = Find(path);
    if (!go) return false;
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
    held_.Reset();
    if (!go) return false;
    PointerEvent e;
    e.pressed = go;
    ForEachLiveBehaviour(*go, [&](Behaviour& b) { b.OnPointerUp(e); });
    if (go->IsActiveInHierarchy()) ForEachLiveBehaviour(*go, [&](Behaviour& b) { b.OnPointerClick(e); });
    RunFrames(1);
    return true;
}

bool GameDriver::Tap(std::string_view path) {
    if (!Press(path)) return false;
    return Release();
}

bool GameDriver::Drag(std::string_view from, std::string_view to) {
    GameObject* target = Find(to);
    if (!target || !Press(from)) return false;
    if (route_.dragTo) {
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
    for (auto& c : go->GetAllComponents()) c->Describe(out);
    return out;
}

nlohmann::json GameDriver::DescribePref(const std::string& key) const {
    const Prefs& prefs = engine_.GetPrefs();
    nlohmann::json out = {{"key", key}};
    const Prefs::Value* v = prefs.Find(key);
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
        out["value"] = std::get<std::string>(*v);
    }
    return out;
}

}  // namespace engine
