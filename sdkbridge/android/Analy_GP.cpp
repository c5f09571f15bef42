/*
 * Passes analytics events to static methods of the class named in the bridge settings; `Init` must
 * run first, because `HostClass::Call` returns nothing until the class is attached.
 */
#include "sdkbridge/android/Analy_GP.h"

#include "sdkbridge/BridgeState.h"

namespace bulwark::sdk {

void Analy_GP::Init() {
    BridgeState* s = GetBridgeState();
    mJava.Attach(s->settings.Qualified(s->settings.analyticsClass));
}

void Analy_GP::SendLog(const std::string& category, const std::string& action, const std::string& label) {
    mJava.Call("Send", {category, action, label});
}

void Analy_GP::SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) {
    mJava.Call("sendStreamEvent", {eventName, param, std::int32_t{newUserEvent ? 1 : 0}});
}

// `json` is passed on as given, without being parsed here.
void Analy_GP::SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) {
    mJava.Call("sendStreamEventJson", {eventName, json, std::int32_t{newUserEvent ? 1 : 0}});
}

}  // namespace bulwark::sdk
