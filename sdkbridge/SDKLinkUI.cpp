/*
 * Receives a second set of platform messages and passes each to its owner: rewards and consumed
 * items to `SDKCallbackInf`, the mail count to the game's callback, rank answers to the stored
 * callbacks, and profile answers to the components waiting on the same object. `Awake` publishes
 * the component in the bridge state and registers the handler, and `OnDestroy` undoes both. `Find`
 * reads only the published pointer, whereas `Instance` can also search the objects.
 */
#include "sdkbridge/SDKLinkUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/OnStringResult.h"
#include "sdkbridge/OrvSDK.h"
#include "sdkbridge/SDKCallback.h"
#include "sdkbridge/SDKCallbackInf.h"
#include "sdkbridge/User.h"

namespace bulwark::sdk {

SDKLinkUI* SDKLinkUI::Create() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    engine::GameObject* go = e->GetScenes().GetPersistentScene().CreateGameObject(kObjectName);
    return go->AddComponent<SDKLinkUI>();
}

SDKLinkUI* SDKLinkUI::Find() {
    BridgeState* s = GetBridgeState();
    return s ? s->linkUI : nullptr;
}

// The search runs only when no receiver is published. It visits all objects but keeps the first
// match, and stores it so that later calls skip the search.
SDKLinkUI* SDKLinkUI::Instance() {
    if (SDKLinkUI* found = Find()) return found;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    SDKLinkUI* any = nullptr;
    e->ForEachObject([&](engine::GameObject& go) {
        if (!any) any = go.GetComponent<SDKLinkUI>();
    });
    if (any) GetBridgeState()->linkUI = any;
    return any;
}

void SDKLinkUI::Awake() {
    engine::GameObject* go = GetGameObject();
    // The object takes the fixed name even when the component was attached to one named otherwise,
    // so the object and its registered receiver agree.
    if (go->GetName() != kObjectName) go->SetName(kObjectName);
    if (BridgeState* s = GetBridgeState()) s->linkUI = this;
    receiver_ = engine::Engine::Current()->Get<engine::HostBridge>().AddReceiver(
        kObjectName, [this](std::string_view method, const std::string& text) { HandleMessage(method, text); });
}

void SDKLinkUI::OnDestroy() {
    receiver_.Reset();
    // The pointer is cleared only if it still refers to this component; if another instance has
    // published itself since, its entry must survive.
    if (BridgeState* s = GetBridgeState(); s && s->linkUI == this) s->linkUI = nullptr;
}

void SDKLinkUI::HandleMessage(std::string_view method, const std::string& text) {
    if (method == "giveUserReward") giveUserReward(text);
    else if (method == "AddItem") AddItem(text);
    else if (method == "reduceUserItems") reduceUserItems(text);
    else if (method == "getNeverReadMailNum") getNeverReadMailNum();
    else if (method == "OnUploadRankScoreResultReceiver") OnUploadRankScoreResultReceiver(text);
    else if (method == "OnGetRankDataResultReceiver") OnGetRankDataResultReceiver(text);
    else if (method == "RefuseStoragePermission") RefuseStoragePermission(text);
    else if (method == "OnResult") OnResult(text);
    else BridgeLog::Error(std::string(kObjectName) + " " + std::string(method) + " dropped: no such message");
}

// The kept handle is tried first, and the bridge's user is asked again whenever it yields null.
// The result can still be null, for example before a user exists, and the callers then ignore the
// message.
SDKCallbackInf* SDKLinkUI::Inf() {
    if (SDKCallbackInf* inf = _inf.Get()) return inf;
    BridgeState* s = GetBridgeState();
    if (s && s->user) _inf = engine::Handle<SDKCallbackInf>(s->user->getInf());
    return _inf.Get();
}

void SDKLinkUI::giveUserReward(const std::string& text) {
    // Passing this receiver's name makes the line for a dropped message name "SDKLinkUI" instead
    // of the default "JavaCallback11".
    if (SDKCallbackInf* inf = Inf()) inf->giveUserReward(text, kObjectName);
}

void SDKLinkUI::AddItem(const std::string& text) {
    if (SDKCallbackInf* inf = Inf()) inf->giveUserReward(text, kObjectName);
}

void SDKLinkUI::reduceUserItems(const std::string& text) {
    if (SDKCallbackInf* inf = Inf()) inf->reduceUserItems(text, kObjectName);
}

// The message serves only as a signal: the count is read from the user at this moment and goes
// straight to the game's callback, without passing through `Inf`.
void SDKLinkUI::getNeverReadMailNum() {
    BridgeState* s = GetBridgeState();
    if (!s || !s->mInf || !s->user) return;
    s->mInf->OnMailCountChanged(s->user->getNeverReadMailNum());
}

void SDKLinkUI::OnUploadRankScoreResultReceiver(const std::string& text) {
    // The callback stays set after the call, so a further answer reaches it again until it is
    // replaced.
    if (uploadRankCB) uploadRankCB(text);
}

void SDKLinkUI::OnGetRankDataResultReceiver(const std::string& text) {
    if (getRanksDataCB) getRanksDataCB(text);
}

void SDKLinkUI::RefuseStoragePermission(const std::string& text) {
    BridgeLog::Debug("RefuseStoragePermission>>>>");
    OrvSDK::RaiseRefuseStoragePermission();
}

void SDKLinkUI::OnResult(const std::string& text) {
    // Every pending receiver hears the same answer; each removes only itself.
    const auto receivers = GetGameObject()->GetComponents<OnStringResult>();
    // With no receivers the answer is logged as dropped and the loop below does nothing; it is not
    // kept for a receiver attached later.
    if (receivers.empty()) BridgeLog::Error(std::string(kObjectName) + " OnResult dropped: nobody waits for an answer");
    for (OnStringResult* r : receivers) r->OnResult(text);
}

}  // namespace bulwark::sdk
