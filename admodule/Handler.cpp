/*
 * Carries work from any thread to the main thread: ExecuteOnMainThread pushes into the queue of
 * the shared module state, and Update takes out one action a frame and runs it. The queue belongs
 * to that state and not to the component, so actions can be queued before Instance has made the
 * component whose Update drains them.
 */
#include "admodule/Handler.h"

#include "admodule/AdModuleState.h"
#include "admodule/DataHelper.h"
#include "admodule/ModuleLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace bulwark::ads {

Handler* Handler::Instance() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return nullptr;
    if (Handler* h = s->handler.Get()) return h;
    if (!s->IsMainThread()) return nullptr;  // only the main thread may make scene objects
    engine::Engine* e = engine::Engine::Current();
    engine::GameObject* go = e->GetScenes().GetPersistentScene().CreateGameObject(kObjectName);
    Handler* h = go->AddComponent<Handler>();
    s->handler = engine::Handle<Handler>(h);
    return h;
}

void Handler::ExecuteOnMainThread(std::function<void()> action) {
    AdModuleState* s = AdModuleState::Live();
    if (s) s->queue.Push(std::move(action));
}

void Handler::Update() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    std::function<void()> action;
    // The action leaves the queue before it runs, so one that throws is logged once and not tried
    // again. An empty action still uses up its frame.
    if (!s->queue.TryPop(action) || !action) return;
    try {
        action();
    } catch (const std::exception& e) {
        ModuleLog::Error(std::string("Handler: a queued action failed: ") + e.what());
    } catch (...) {
        ModuleLog::Error("Handler: a queued action failed");
    }
}

void Handler::OnApplicationPause(bool paused) {
    if (paused) DataHelper::saveNow();
}

void Handler::OnApplicationQuit() { DataHelper::saveNow(); }

void Handler::Describe(nlohmann::json& out) const {
    if (AdModuleState* s = AdModuleState::Find()) {
        out["handler"] = {{"queued", s->queue.Count()}, {"timers", s->timers.GetPendingCount()}};
    }
}

}  // namespace bulwark::ads
