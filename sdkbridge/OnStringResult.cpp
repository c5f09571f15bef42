/*
 * Delivers a platform's one-off answer to a C++ callback. Create puts a component on a new object
 * in the persistent scene, Awake subscribes to the host bridge under that object's name, and an
 * "OnResult" message then runs the callback through OnResult. OnStringResult makes no subscription
 * on an object whose name contains "SDKLinkUI". After the answer the component or its whole object
 * is destroyed, unless autoDestroy is off.
 */
#include "sdkbridge/OnStringResult.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdkbridge/BridgeLog.h"

#include <charconv>

namespace bulwark::sdk {

namespace {

bool OnLinkObject(const engine::GameObject& object) { return object.GetName().find("SDKLinkUI") != std::string::npos; }

engine::GameObject* NewPersistentObject(const std::string& name) {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->GetScenes().GetPersistentScene().CreateGameObject(name) : nullptr;
}

// The lambda holds a raw pointer to the component, so the receiver must be reset before the
// component dies, which OnDestroy does. The name is copied because the lambda outlives this call.
template <typename T>
engine::HostBridge::Receiver Listen(T* self) {
    const std::string name(self->GetGameObject()->GetName());
    return engine::Engine::Current()->template Get<engine::HostBridge>().AddReceiver(
        name, [self, name](std::string_view method, const std::string& text) {
            if (method == "OnResult") self->OnResult(text);
            else BridgeLog::Error(name + " " + std::string(method) + " dropped: no such message");
        });
}

}  // namespace

OnStringResult* OnStringResult::Create(const std::string& name, StringCallback cb) {
    engine::GameObject* go = NewPersistentObject(name);
    if (!go) return nullptr;
    auto* r = go->AddComponent<OnStringResult>();
    r->callback = std::move(cb);
    return r;
}

OnStringResult* OnStringResult::Attach(engine::GameObject& object, StringCallback cb) {
    auto* r = object.AddComponent<OnStringResult>();
    r->callback = std::move(cb);
    return r;
}

void OnStringResult::Awake() {
    // On the link object the object's own receiver routes the answer here.
    if (!OnLinkObject(*GetGameObject())) receiver_ = Listen(this);
}

void OnStringResult::OnDestroy() { receiver_.Reset(); }

void OnStringResult::OnResult(const std::string& text) {
    // Also blocks a nested answer sent from inside the callback.
    if (answered_) return;
    answered_ = true;
    receiver_.Reset();
    if (callback) callback(text);
    // With autoDestroy off the guard is lowered and the subscription made anew, so the next answer
    // reaches the same callback.
    if (!autoDestroy) {
        answered_ = false;
        if (!OnLinkObject(*GetGameObject())) receiver_ = Listen(this);
        return;
    }
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    if (OnLinkObject(*GetGameObject())) e->Destroy(static_cast<engine::Component*>(this));
    else e->Destroy(GetGameObject());
}

OnShareResult* OnShareResult::Create(const std::string& name, BoolCallback cb) {
    engine::GameObject* go = NewPersistentObject(name);
    if (!go) return nullptr;
    auto* r = go->AddComponent<OnShareResult>();
    r->callback = std::move(cb);
    return r;
}

void OnShareResult::Awake() { receiver_ = Listen(this); }

void OnShareResult::OnDestroy() { receiver_.Reset(); }

void OnShareResult::OnResult(const std::string& text) {
    if (answered_) return;
    answered_ = true;
    receiver_.Reset();
    int value = 0;
    // The whole text must be an integer: "1" gives true, while "0", "1x" and an empty text all end
    // as 0 and give false.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size()) value = 0;
    if (callback) callback(value == 1);
    if (engine::Engine* e = engine::Engine::Current()) e->Destroy(GetGameObject());
}

}  // namespace bulwark::sdk
