/*
 * Answers the platform's questions to the game with text, chosen by method name in `Invoke`. The
 * two questions use different sources: `getUserData` reads this object's own `callback`, while the
 * activity data comes from the callback in the bridge state.
 */
#include "sdkbridge/SDKGetterInf.h"

#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/SDKCallback.h"

#include <nlohmann/json.hpp>

namespace bulwark::sdk {

SDKGetterInf::SDKGetterInf(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {
    BridgeLog::Debug("SDKGetterInf Init");
}

std::string SDKGetterInf::Invoke(std::string_view method) {
    if (method == "getUserData") return getUserData();
    if (method == "GetActivityNeedDataJson") return GetActivityNeedDataJson();
    // An unknown question is logged and answered with an empty text, the same answer `getUserData`
    // gives without a callback.
    BridgeLog::Error("SDKGetterInf " + std::string(method) + " dropped: no such question");
    return "";
}

std::string SDKGetterInf::getUserData() {
    BridgeLog::Debug("SDKGetterInf getUserData");
    return callback ? callback->GetUserData() : "";
}

std::string SDKGetterInf::GetActivityNeedDataJson() {
    BridgeLog::Debug("SDKGetterInf GetActivityNeedData");
    BridgeState* s = GetBridgeState();
    SDKCallback* inf = s ? s->mInf.get() : nullptr;
    // Starting from an empty object makes the answer "{}" rather than "null" when no callback is
    // available.
    nlohmann::json data = nlohmann::json::object();
    if (inf) {
        data["score"] = inf->GetMaxScore();
        data["dropCount"] = inf->GetUserData();
        data["level"] = inf->GetGameLevel(true);
    }
    return data.dump();
}

}  // namespace bulwark::sdk
