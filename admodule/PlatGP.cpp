/*
 * Turns each platform operation into a static call on the host's ad class, named by a method
 * string. Units travel as JSON text, and answers are converted back with a default for a missing
 * value. Every operation goes through Call, which checks for the engine and the class each time,
 * so a class that is absent makes the operation do nothing. Only GetAdConfig answers later,
 * through a receiver object addressed by name.
 */
#include "admodule/PlatGP.h"

#include "admodule/ADStringCallback.h"
#include "admodule/ModuleLog.h"
#include "engine/core/Engine.h"

namespace bulwark::ads {

namespace {
engine::HostBridge* Bridge() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->Get<engine::HostBridge>() : nullptr;
}
// Invalid UTF-8 is replaced instead of making dump throw, so a bad byte in a configured text can't
// abort a load or a show.
std::string Dump(const nlohmann::ordered_json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
}  // namespace

bool PlatGP::IsReachable() const {
    engine::Engine* e = engine::Engine::Current();
    return e && e->Get<engine::HostBridge>().HasClass(classPath_);
}

engine::HostValue PlatGP::Call(std::string_view method, const std::vector<engine::HostArg>& args) {
    engine::HostBridge* bridge = Bridge();
    if (!bridge || !bridge->HasClass(classPath_)) return {};
    return bridge->CallStatic(classPath_, method, args);
}

bool PlatGP::HasAdType(const std::string& platName, AdType type) {
    return engine::HostBridge::AsBool(Call("hasAdType", {platName, std::int32_t{ToInt(type)}}), false);
}

void PlatGP::ShowAd(int position, AdType type, const AdDetail& item) {
    Call("ShowAd", {std::int32_t{position}, Dump(ToJson(type, item))});
}

void PlatGP::GetAdConfig(std::function<void(const std::string&)> callback) {
    // Checked before the receiver is made, because without the class no answer would come for it.
    // The callback is then not called at all, so a caller must not wait for it.
    if (!IsReachable()) return;
    ADStringCallback* receiver = ADStringCallback::newInstance("getADConfig", std::move(callback));
    if (!receiver) return;
    // The host gets the receiver's name and method, not a pointer, and reports the result by these
    // two strings.
    Call("getAdConfig", {receiver->GetObjectName(), std::string("OnResult")});
}

std::string PlatGP::GetDefaultAdConfig() { return engine::HostBridge::AsString(Call("getDefaultAdConfig"), ""); }

void PlatGP::LoadAd(AdType poolType, const std::vector<AdDetailPtr>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The whole batch goes out as one JSON array in the given order. Each pointer is dereferenced,
    // so the list must hold no null.
    for (const auto& d : items) list.push_back(ToJson(poolType, *d));
    Call("LoadAd", {std::int32_t{ToInt(poolType)}, Dump(list)});
}

int PlatGP::GetBannerHeight() { return engine::HostBridge::AsInt(Call("getBannerHeight"), 0); }
bool PlatGP::IsBannerShown() { return engine::HostBridge::AsBool(Call("isBannerShown"), false); }
void PlatGP::HideBanner() { Call("hideBanner"); }
void PlatGP::CloseFloatIcon() { Call("CloseFloatIcon"); }
void PlatGP::setEventObjName(const std::string& name) { Call("setEventObjName", {name}); }

void PlatGP::SendQVLog(const std::string& plat, AdType type, int position, const std::string& message, const std::string& unit) {
    Call("sendQVLog", {plat, std::int32_t{ToInt(type)}, std::int32_t{position}, message, unit});
}

void PlatGP::SendFirebaseLog(const std::string& category, const std::string& action) {
    Call("sendFirebaseLog", {category, action});
}

void PlatGP::SendFacebookLog(const std::string& eventName, const std::string& data) {
    Call("sendFacebookLog", {eventName, data});
}

bool PlatGP::CheckIsVIP() { return engine::HostBridge::AsBool(Call("checkIsVIP"), false); }

void PlatGP::log(const std::string& message) { Call("log", {message}); }

}  // namespace bulwark::ads
