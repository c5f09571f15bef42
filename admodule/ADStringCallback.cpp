/*
 * Turns a text that the host sends to a named object into one call of a stored function. Creating
 * a receiver makes a scene object and registers the same name with the host bridge, whose lambda
 * passes "OnResult" texts on. With autoDestroy set, the first answer unregisters the name and
 * destroys the object before the function runs.
 */
#include "admodule/ADStringCallback.h"

#include "admodule/LogHelper.h"
#include "admodule/ModuleLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace bulwark::ads {

ADStringCallback* ADStringCallback::newInstance(const std::string& tag, std::function<void(const std::string&)> cb) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    const std::string name = tag + "_Result_Callback_" + ModuleTicks();
    engine::GameObject* go = e->GetScenes().GetPersistentScene().CreateGameObject(name);
    auto* receiver = go->AddComponent<ADStringCallback>();
    receiver->callback = std::move(cb);
    engine::Handle<ADStringCallback> self(receiver);
    // The lambda holds a handle, not the raw pointer, so a message arriving after the component is
    // gone ends at the null test.
    receiver->receiver_ = e->Get<engine::HostBridge>().AddReceiver(name, [self](std::string_view method, const std::string& text) {
        ADStringCallback* r = self.Get();
        if (!r) return;
        if (method == "OnResult") r->OnResult(text);
        else ModuleLog::Warning("ADStringCallback: unknown message " + std::string(method));
    });
    return receiver;
}

void ADStringCallback::OnResult(const std::string& data) {
    // The copy keeps the function callable after the member is cleared below.
    auto cb = callback;
    if (autoDestroy) {
        receiver_.Reset();
        callback = nullptr;
        if (engine::Engine* e = engine::Engine::Current()) e->Destroy(GetGameObject());
    }
    LogHelper::logI("ADStringCallback OnResult: {0}", {data});
    if (cb) cb(data);
}

void ADStringCallback::OnDestroy() { receiver_.Reset(); }

std::string ADStringCallback::GetObjectName() const { return GetGameObject()->GetName(); }

}  // namespace bulwark::ads
