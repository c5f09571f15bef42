/*
 * Passes each analytics call straight on to the implementation `OrvControl` returns, which is
 * asked for anew every time and not kept here; when that is null the event is dropped silently,
 * with no queue and no retry.
 */
#include "sdkbridge/Analystics.h"

#include "sdkbridge/IAnaly.h"
#include "sdkbridge/OrvControl.h"

namespace bulwark::sdk {

void Analystics::Init() {
    if (IAnaly* impl = OrvControl::getAnalyImpl()) impl->Init();
}

void Analystics::SendLog(const std::string& category, const std::string& action, const std::string& label) {
    if (IAnaly* impl = OrvControl::getAnalyImpl()) impl->SendLog(category, action, label);
}

void Analystics::SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) {
    if (IAnaly* impl = OrvControl::getAnalyImpl()) impl->SendStreamEvent(eventName, param, newUserEvent);
}

void Analystics::SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) {
    if (IAnaly* impl = OrvControl::getAnalyImpl()) impl->SendStreamEventJson(eventName, json, newUserEvent);
}

}  // namespace bulwark::sdk
