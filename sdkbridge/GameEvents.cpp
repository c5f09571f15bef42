/*
 * Turns game milestones into calls on the `OrvSDK` facade. The page events pass through
 * `SendOnce`, which checks and stores a tag in the current engine's preferences; the other events
 * keep no tag and go out on every call. Level events put the level into the event name or
 * parameter, while level-up and currency events carry a JSON body and log an exception instead of
 * letting it reach the game.
 */
#include "sdkbridge/GameEvents.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/OrvSDK.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <sstream>

namespace bulwark::sdk {

namespace {

// Reading and writing both build the key here, so they cannot drift apart: "FirstLoginRole" is
// kept under "tag_FirstLoginRole".
engine::BuiltPrefKey<int> TagKey(const std::string& tag) { return {"tag_" + tag, 0}; }

// A double as the platform's texts print it ("2.5", "10").
std::string Number(double value) {
    // A default stream keeps six significant digits, so 1234567 prints as 1.23457e+06. Use this
    // for toast text only; the JSON bodies take the double itself.
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

bool GameEvents::isTagSend(const std::string& tag) {
    engine::Engine* e = engine::Engine::Current();
    // Only a stored 1 counts as sent; without a current engine the answer is false.
    return e && e->GetPrefs().Get(TagKey(tag)) == 1;
}

void GameEvents::setTagSend(const std::string& tag) {
    engine::Engine* e = engine::Engine::Current();
    // With no engine nothing is stored, and the tag goes on reading as unsent.
    if (!e) return;
    e->GetPrefs().Set(TagKey(tag), 1);
    e->GetPrefs().Flush();
}

void GameEvents::SendOnce(const std::string& tag, const std::string& toast) {
    if (isTagSend(tag)) return;
    setTagSend(tag);  // the tag first: a failure below must not send it twice
    OrvSDK::SendStreamEvent(tag, "", false);
    OrvSDK::sendFBEvent(tag);
    OrvSDK::showTestToast(toast);
}

void GameEvents::sendEnterMainPage() { SendOnce("FirstLoginScreen", "进入选人界面日志发送"); }

void GameEvents::sendEnterLevelPage() { SendOnce("FirstLoginLevel", "进入关卡选择界面日志发送"); }

void GameEvents::sendEnterRolePage() { SendOnce("FirstLoginRole", "进入选人界面日志发送"); }

void GameEvents::sendStartTutorial() {
    OrvSDK::SendStreamEvent("StartTutorial", "", false);
    OrvSDK::sendFBEvent("StartTutorial");
    OrvSDK::showTestToast("开始教学日志发送");
}

void GameEvents::sendEndTutorial() {
    OrvSDK::SendStreamEvent("EndTutorial", "", false);
    OrvSDK::sendFBEvent("EndTutorial");
    OrvSDK::sendCompletedTutorialEvent();
    OrvSDK::showTestToast("教学结束日志发送");
}

void GameEvents::sendGameStart(int level) {
    const std::string lv = std::to_string(level);
    OrvSDK::showTestToast("开始关卡(" + lv + ")日志发送");
    OrvSDK::SendStreamEvent("zLevelStart", "lv_" + lv, false);
    // The platform event has the level in its name, so the cap limits how many names exist: level
    // 99 sends "zLevelStart_99", level 100 only the stream event with "lv_100".
    if (level <= 99) OrvSDK::sendFBEvent("zLevelStart_" + lv);
}

void GameEvents::sendGameResult(int level, bool result) {
    const std::string lv = std::to_string(level);
    OrvSDK::showTestToast("关卡结束(" + lv + ", " + (result ? "True" : "False") + ")日志发送");
    if (result) {
        // The completed-level event belongs to a win and has no level cap; a loss at level 100
        // sends just "zLevelFail" with "lv_100".
        OrvSDK::sendCompleLevelEvent(level);
        OrvSDK::SendStreamEvent("zLevelSuccess", "lv_" + lv, false);
        if (level <= 99) OrvSDK::sendFBEvent("zLevelSuccess_" + lv);
    } else {
        OrvSDK::SendStreamEvent("zLevelFail", "lv_" + lv, false);
        if (level <= 99) OrvSDK::sendFBEvent("zLevelFail_" + lv);
    }
}

void GameEvents::sendLevelUp(const std::string& character, std::int64_t level) {
    try {
        OrvSDK::showTestToast("升级事件(" + character + ", " + std::to_string(level) + ")日志发送");
        const nlohmann::json body{{"character", character}, {"level", level}};
        // `dump` throws when a string is not valid UTF-8. The event is then dropped and logged
        // below, though the toast has already been requested.
        OrvSDK::SendStreamEventJson("level_up", body.dump(), false);
    } catch (const std::exception& e) {
        BridgeLog::Debug(std::string("sendLevelUp: ") + e.what());
    }
}

void GameEvents::sendSpendVirtualCurrency(const std::string& itemName, const std::string& virtualCurrencyName, double value) {
    try {
        OrvSDK::showTestToast("消耗虚拟货币事件(" + itemName + ", " + virtualCurrencyName + ", " + Number(value) + ")日志发送");
        const nlohmann::json body{{"item_name", itemName}, {"value", value}, {"virtual_currency_name", virtualCurrencyName}};
        OrvSDK::SendStreamEventJson("spend_virtual_currency", body.dump(), false);
    } catch (const std::exception& e) {
        BridgeLog::Debug(std::string("sendSpendVirtualCurrency: ") + e.what());
    }
}

// Works like the spending event but has no item name and shows no toast.
void GameEvents::sendEarnVirtualCurrency(const std::string& virtualCurrencyName, double value) {
    try {
        const nlohmann::json body{{"value", value}, {"virtual_currency_name", virtualCurrencyName}};
        OrvSDK::SendStreamEventJson("earn_virtual_currency", body.dump(), false);
    } catch (const std::exception& e) {
        BridgeLog::Debug(std::string("sendEarnVirtualCurrency: ") + e.what());
    }
}

}  // namespace bulwark::sdk
