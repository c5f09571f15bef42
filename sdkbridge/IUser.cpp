/*
 * Interprets the platform's JSON answers to profile updates and gift codes and passes the outcome
 * to the waiting callback. Both parse without exceptions and read "status" through `MemberText`,
 * but they treat its values differently.
 */
#include "sdkbridge/IUser.h"

#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/OrvControl.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace bulwark::sdk {

namespace {

// The text of a member whatever its JSON kind ("status": 0 and "status": "0" read the same).
std::string MemberText(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    // The fallback serves a missing member only; a JSON null reads as "null".
    if (it == object.end()) return fallback;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void IUser::updateUserInfoResultCallback(const std::string& answer) {
    // The callback stays set after a call, so a later answer reaches it too.
    if (!mUpdateNicknameCallback) return;
    if (answer.empty()) {
        mUpdateNicknameCallback(true, answer);
        return;
    }
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return;
    const std::string status = MemberText(parsed, "status", "-1");
    int value = 0;
    auto [p, ec] = std::from_chars(status.data(), status.data() + status.size(), value);
    // `from_chars` stops at the first bad character, so "1x" would leave 1 in `value`; the reset
    // keeps it from passing as success. A missing status reads as -1 and also fails.
    if (ec != std::errc() || p != status.data() + status.size()) value = 0;
    mUpdateNicknameCallback(value == 1, answer);
}

void IUser::callCDKeyCallback(const std::string& answer, const CDKeyCallback& callback) {
    if (!callback) return;
    if (answer.empty()) {
        callback(std::nullopt, std::nullopt);
        return;
    }
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        BridgeLog::Error("gift code: the answer is not a JSON object");
        callback(std::nullopt, std::nullopt);
        return;
    }
    // Only status 0 refuses here. A missing or different status goes on, and the "data" array
    // decides.
    if (MemberText(parsed, "status", "") == "0") {
        BridgeLog::Error("getCDKeyWithCallback>>> status==0");
        callback(std::nullopt, std::nullopt);
        return;
    }
    auto data = parsed.find("data");
    if (data != parsed.end() && data->is_array()) {
        // An answer {"status":1,"data":["1_5_10"]} passes its full text and one reward of type 1,
        // item 5, count 10. An empty array still counts as an answer, with no rewards.
        callback(answer, ParseRewardItems(*data));
        return;
    }
    callback(std::nullopt, std::nullopt);
}

void IUser::printNotImpl(const std::string& method) {
    BridgeLog::Error(method + "方法在平台(" + PlatName(OrvControl::GetPlat()) + ")没有实现");
}

}  // namespace bulwark::sdk
