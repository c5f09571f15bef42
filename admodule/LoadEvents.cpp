/*
 * Turns text messages from the host platform into the module's typed events. The bridge calls
 * HandleMessage, which picks a handler by method name; the handler decodes the JSON through Decode
 * and raises the matching event in AdModuleState, where LoaderManager subscribes. Start and close
 * messages also inform InternalHelper first, whether or not anybody subscribes. Describe works the
 * other way, writing the current pools and request counters as JSON for inspection.
 */
#include "admodule/LoadEvents.h"

#include "admodule/AdHelper.h"
#include "admodule/AdModuleState.h"
#include "admodule/ILoader.h"
#include "admodule/InternalHelper.h"
#include "admodule/JsonExtension.h"
#include "admodule/LoaderManager.h"
#include "admodule/Loader_ECPM.h"
#include "admodule/ModuleLog.h"
#include "admodule/PushDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace bulwark::ads {

LoadEvents* LoadEvents::Create() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return nullptr;
    // A receiver that is still alive is reused. Once it has been destroyed the handle yields null,
    // and a new object is built.
    if (LoadEvents* existing = s->eventReceiver.Get()) return existing;
    engine::Engine* e = engine::Engine::Current();
    engine::GameObject* go = e->GetScenes().GetPersistentScene().CreateGameObject(kObjectName);
    auto* events = go->AddComponent<LoadEvents>();
    engine::Handle<LoadEvents> self(events);
    // The callback captures a handle rather than the raw pointer, so a message that arrives after
    // the component is gone finds null and is dropped.
    events->receiver_ = e->Get<engine::HostBridge>().AddReceiver(kObjectName, [self](std::string_view method, const std::string& text) {
        if (LoadEvents* r = self.Get()) r->HandleMessage(method, text);
    });
    s->eventReceiver = self;
    return events;
}

// Gives up the bridge registration together with the component, so the name is not left bound to a
// dead receiver.
void LoadEvents::OnDestroy() { receiver_.Reset(); }

// Fields are filled in two independent groups: the echo object under "revert" identifies the unit,
// and "code" and "msg" carry the result. An event without the echo still keeps its code and
// message, while text that is empty, malformed or not an object yields a default EventData.
EventData LoadEvents::parse(const std::string& text) {
    EventData d;
    if (text.empty()) return d;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next line tests.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return d;
    if (const nlohmann::json* revert = JsonExtension::optJson(j, "revert")) {
        d.hasRevert = true;
        d.channel = JsonExtension::optString(*revert, "channel", "");
        d.unit = JsonExtension::optString(*revert, "unit", "");
        // Numbers may arrive as text, so "2" and 2 give the same type. A missing or unusable entry
        // becomes -1.
        d.type = static_cast<AdType>(JsonExtension::optInt(*revert, "unitType", -1));
        d.poolType = static_cast<AdType>(JsonExtension::optInt(*revert, "pool", -1));
    }
    d.code = JsonExtension::optInt(j, "code", 0);
    d.message = JsonExtension::optString(j, "msg", "");
    return d;
}

// Only warns; the event is returned unchanged in both cases. Subscribers therefore repeat the
// findAdDetail lookup themselves and must handle a null unit.
EventData LoadEvents::Decode(std::string_view method, const std::string& text) const {
    EventData d = parse(text);
    if (!d.hasRevert)
        ModuleLog::Warning("LoadEvents: " + std::string(method) + " without its echo object; no unit changes");
    else if (!PushDataManager::findAdDetail(d.poolType, d.channel, d.unit))
        ModuleLog::Warning("LoadEvents: " + std::string(method) + " for a unit that is not configured (" + d.channel + ", " +
                           d.unit + ", pool " + std::to_string(ToInt(d.poolType)) + "); no unit changes");
    return d;
}

void LoadEvents::HandleMessage(std::string_view method, const std::string& text) {
    if (method == "onLoadSuccess") onLoadSuccess(text);
    else if (method == "onLoadFail") onLoadFail(text);
    else if (method == "onStartShow") onStartShow(text);
    else if (method == "onClose") onClose(text);
    else if (method == "onPlaySuccess") onPlaySuccess(text);
    else if (method == "onPlayFail") onPlayFail(text);
    else ModuleLog::Warning("LoadEvents: unknown message " + std::string(method) + "; ignored");
}

void LoadEvents::onLoadSuccess(const std::string& text) {
    AdModuleState* s = AdModuleState::Find();
    // With no subscriber the text is not even parsed, so Decode's warnings do not appear either.
    if (!s || !s->LoadResultEvent.HasSubscribers()) return;
    s->LoadResultEvent.Raise(true, Decode("onLoadSuccess", text));
}

void LoadEvents::onLoadFail(const std::string& text) {
    AdModuleState* s = AdModuleState::Find();
    if (!s || !s->LoadResultEvent.HasSubscribers()) return;
    s->LoadResultEvent.Raise(false, Decode("onLoadFail", text));
}

// Decodes before looking at subscribers, unlike the load and play handlers, because InternalHelper
// has to hear of the start in any case. It is told first, so subscribers run after its on-screen
// record is updated.
void LoadEvents::onStartShow(const std::string& text) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    const EventData d = Decode("onStartShow", text);
    InternalHelper::OnShowStarted(d);
    // The platform's message carries no position; it is looked up from the channel and unit id.
    if (s->ShowEvent.HasSubscribers()) s->ShowEvent.Raise(InternalHelper::getPos(d.channel, d.unit), d);
}

void LoadEvents::onClose(const std::string& text) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    const EventData d = Decode("onClose", text);
    // Comes before CloseEvent, whose LoaderManager handler may start a new load pass, so the close
    // is already recorded by then.
    InternalHelper::OnShowClosed(d);
    if (s->CloseEvent.HasSubscribers()) s->CloseEvent.Raise(InternalHelper::getPos(d.channel, d.unit), d);
}

void LoadEvents::onPlaySuccess(const std::string& text) {
    AdModuleState* s = AdModuleState::Find();
    if (!s || !s->PlayResultEvent.HasSubscribers()) return;
    const EventData d = Decode("onPlaySuccess", text);
    // This position is the one LoaderManager later counts the play against.
    s->PlayResultEvent.Raise(true, InternalHelper::getPos(d.channel, d.unit), d);
}

void LoadEvents::onPlayFail(const std::string& text) {
    AdModuleState* s = AdModuleState::Find();
    if (!s || !s->PlayResultEvent.HasSubscribers()) return;
    const EventData d = Decode("onPlayFail", text);
    s->PlayResultEvent.Raise(false, InternalHelper::getPos(d.channel, d.unit), d);
}

void LoadEvents::Describe(nlohmann::json& out) const {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    // Read straight from the state rather than through LoaderManager::mLoader(), which would
    // create the loader as a side effect of asking for a report.
    ILoader* loader = s->loader.get();
    // Null when there is no loader or it is of another kind; the "out" state is then not reported.
    const auto* ecpm = dynamic_cast<const Loader_ECPM*>(loader);
    nlohmann::json pools = nlohmann::json::object();
    for (const auto& [poolNumber, units] : s->adMap) {
        const AdType pool = static_cast<AdType>(poolNumber);
        nlohmann::json list = nlohmann::json::array();
        for (const auto& d : units) {
            // The tests below run in priority order and the first match wins: a unit that is ready
            // but has also failed before shows "ready", with its failures still counted beside it.
            // With no loader yet, units stay "idle" with 0 failures.
            std::string state = "idle";
            int failures = 0;
            if (loader) {
                failures = loader->getLoadFailTimes(d);
                if (loader->isInReadyList(pool, d)) state = "ready";
                else if (loader->isInLoadings(pool, d)) state = "loading";
                else if (ecpm && !ecpm->checkIsFailTimeLimit(pool, d)) state = "out";
                else if (loader->isInFailList(pool, d)) state = "failed";
                else if (pool != AdType::Banner && !AdHelper::isPushItemHasPlayTimeToday(d)) state = "spent";
            }
            // Each inner pair starts with a string, so nlohmann builds an object here, not an
            // array. The ECPM takes a detour through NumberText, the same formatting the play log
            // uses, so both show the same figure.
            list.push_back({{"channel", d->mAdPlat},
                            {"unit", d->mAdUnitID},
                            {"ecpm", std::stod(NumberText(d->mAdUnitECPM))},
                            {"state", state},
                            {"failures", failures},
                            {"plays", AdHelper::GetPushItemAlreadyPlayTimesToday(*d)},
                            {"limit", d->mAdUnitLimit}});
        }
        pools[AdTypeName(pool)] = std::move(list);
    }
    out["pools"] = std::move(pools);
    out["configured"] = !s->adMap.empty();
    out["configRequests"] = s->mAdReloadTimes;
    out["requests"] = s->requestsByStatus;
}

}  // namespace bulwark::ads
