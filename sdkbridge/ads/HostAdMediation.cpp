/*
 * Turns ad requests into static calls on the platform's ad class and matches the events that come
 * back to them by serial number. `InitSDK` must run first, since it sets the class name and
 * registers the event receiver. `Show` files the callback in `pending_` under a new serial,
 * `UnitJson` writes that serial into the echoed object, and `HandleEvent` reads it back to find
 * the callback. `onScreen_` is kept apart from `pending_`, so a play result does not end the
 * on-screen state; only a close event removes the entry.
 */
#include "sdkbridge/ads/HostAdMediation.h"

#include "engine/core/Engine.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"

#include <nlohmann/json.hpp>

namespace bulwark::sdk {

namespace {
// Uses the current engine without a null test, so callers need a live engine. `IsAdOnScreen` makes
// its own test and does not go through here.
engine::HostBridge& Bridge() { return engine::Engine::Current()->Get<engine::HostBridge>(); }
}  // namespace

const std::string& HostAdMediation::AdClass() const { return adClass_; }

void HostAdMediation::InitSDK() {
    BridgeLog::Debug("Init Ads Module");
    BridgeState* s = GetBridgeState();
    adClass_ = s->settings.Qualified(s->settings.adClass);
    // Registered before `setEventObjName` gives the platform the name, so an event sent straight
    // away finds its handler. The handler captures `this`, so this object must stay in place while
    // the registration lasts.
    receiver_ = Bridge().AddReceiver(kEventReceiver, [this](std::string_view method, const std::string& text) { HandleEvent(method, text); });
    Bridge().CallStatic(adClass_, "setEventObjName", {std::string(kEventReceiver)});
}

std::string HostAdMediation::UnitJson(int pool, std::uint64_t serial, bool bottom, const std::string& bgColor) {
    // The member order is the platform's: it echoes "revert" back unchanged in every event.
    nlohmann::ordered_json revert;
    revert["channel"] = "host";
    revert["ecpm"] = 0;
    revert["limit"] = "";
    revert["unitType"] = pool;
    revert["appId"] = "";
    revert["appKey"] = "";
    revert["unit"] = "host_" + std::to_string(pool);
    revert["pool"] = pool;
    // Must stay an unsigned JSON number: `HandleEvent` ignores other types, so a serial echoed as
    // the text "7" would match no request.
    revert["request"] = serial;
    nlohmann::ordered_json unit;
    unit["channel"] = "host";
    unit["type"] = pool;
    unit["appId"] = "";
    unit["appKey"] = "";
    unit["unit"] = "host_" + std::to_string(pool);
    unit["bottom"] = bottom;
    unit["bgColor"] = bgColor;
    unit["revert"] = revert;
    return unit.dump();
}

void HostAdMediation::ShowAd(int position, BoolCallback callback) {
    // Position -3 gives pool 1, while 0 and above give pool 0.
    Show(position, position < 0 ? 1 : 0, false, "", std::move(callback));
}

void HostAdMediation::ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) {
    BridgeLog::Debug(std::string("ShowBanner: ") + (bottom ? "True" : "False") + ", " + bgColorArgb);
    Show(position, kBannerPool, bottom, bgColorArgb, std::move(callback));
}

void HostAdMediation::Show(int position, int pool, bool bottom, const std::string& bgColor, BoolCallback callback) {
    if (!Bridge().HasClass(adClass_)) {
        BridgeLog::Debug("ads: the platform's ad layer cannot be reached");
        if (callback) callback(false);
        return;
    }
    const std::uint64_t serial = nextSerial_++;
    // The entry is filed before the platform call, because a result that arrives during the call
    // would otherwise find nothing and be dropped. Serials start at 1, which leaves 0 free to mean
    // that no serial was read.
    pending_[serial] = Pending{position, std::move(callback)};
    Bridge().CallStatic(adClass_, "ShowAd", {std::int32_t{position}, UnitJson(pool, serial, bottom, bgColor)});
}

void HostAdMediation::HandleEvent(std::string_view method, const std::string& text) {
    // The last argument makes malformed text yield a discarded value instead of an exception.
    // {"revert":{"request":5}} gives serial 5; bad JSON or a missing member leaves 0, which
    // matches no request.
    const auto event = nlohmann::json::parse(text, nullptr, false);
    std::uint64_t serial = 0;
    if (!event.is_discarded() && event.is_object()) {
        auto revert = event.find("revert");
        if (revert != event.end() && revert->is_object()) {
            auto request = revert->find("request");
            if (request != revert->end() && request->is_number_unsigned()) serial = request->get<std::uint64_t>();
        }
    }
    if (method == "onStartShow") {
        // A start counts only while its request is still unanswered. The host is stored with it so
        // that `IsAdOnScreen` can tell whether that same host is still there.
        if (pending_.count(serial)) onScreen_[serial] = Bridge().GetHost();
    } else if (method == "onClose") {
        onScreen_.erase(serial);
    } else if (method == "onPlaySuccess" || method == "onPlayFail") {
        auto it = pending_.find(serial);
        if (it == pending_.end()) {
            BridgeLog::Debug("ads: a play result for no open request (" + std::string(method) + ")");
            return;
        }
        BoolCallback callback = std::move(it->second.callback);
        pending_.erase(it);  // out before the call, so a callback that shows again keeps its new entry
        if (callback) callback(method == "onPlaySuccess");
    } else if (method != "onLoadSuccess" && method != "onLoadFail") {
        BridgeLog::Debug("ads: unknown event " + std::string(method));
    }
}

void HostAdMediation::HideBanner() { Bridge().CallStatic(adClass_, "hideBanner"); }

int HostAdMediation::GetBannerHeight() { return engine::HostBridge::AsInt(Bridge().CallStatic(adClass_, "getBannerHeight"), 0); }

bool HostAdMediation::HasBannerShow() { return engine::HostBridge::AsBool(Bridge().CallStatic(adClass_, "isBannerShown"), false); }

bool HostAdMediation::IsAdOnScreen() const {
    engine::Engine* e = engine::Engine::Current();
    if (onScreen_.empty() || !e) return false;
    const auto& bridge = e->Get<engine::HostBridge>();
    if (!bridge.HasClass(adClass_)) return false;
    // An entry whose host has been replaced stays in the map but does not count, since its pointer
    // differs from the current host.
    for (const auto& [serial, host] : onScreen_)
        if (host == bridge.GetHost()) return true;
    return false;
}

}  // namespace bulwark::sdk
