/*
 * Carries user services to static methods of the platform's account class and turns the answers
 * into C++ values or callbacks. Getters convert the returned value at once and give a fallback
 * when there is none. Requests answered later first set up a named receiver or a callback slot on
 * `SDKLinkUI`, then pass the platform the name to answer to. `doInit` must run first, since it
 * attaches the class; without it most requests with a callback return without calling it, while
 * `getMailList` answers with empty text.
 */
#include "sdkbridge/android/User_GP.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/OnStringResult.h"
#include "sdkbridge/SDKCallbackInf.h"
#include "sdkbridge/SDKGetterInf.h"
#include "sdkbridge/SDKLinkUI.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace bulwark::sdk {

using engine::HostBridge;

void User_GP::doInit(SDKCallbackInf& inf) {
    BridgeState* s = GetBridgeState();
    callback = engine::Handle<SDKCallbackInf>(&inf);
    mJava.Attach(s->settings.Qualified(s->settings.accountClass));
    // Set before `initAPI` gives out the receiver's name, so an answer sent during that call
    // already finds it in place.
    inf.callback = s->mInf;
    // Needs a live engine; `User::Init` has tested for one before it calls this.
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    // Strictly wider than high: 1920 by 1080 is horizontal, a square screen is not.
    const bool isHorizontal = app.screenHeight < app.screenWidth;
    BridgeLog::Debug("width=" + std::to_string(app.screenWidth));
    BridgeLog::Debug("height=" + std::to_string(app.screenHeight));
    BridgeLog::Debug(std::string("isHorizontal=") + (isHorizontal ? "True" : "False"));
    // The activity is the platform's own object: the host supplies it itself.
    auto getter = std::make_shared<SDKGetterInf>(s->settings.Qualified(s->settings.dataGetterInterface));
    mJava.Call("initAPI", {isHorizontal, std::shared_ptr<engine::HostProxy>(getter), std::string(inf.GetGameObject()->GetName())});
}

std::string User_GP::getNickName() { return HostBridge::AsString(mJava.Call("getNickName"), ""); }

std::string User_GP::getChannelId() {
    // An absent class and an answer that is not text give the same fallback, so callers have one
    // value to compare with.
    if (!mJava.IsAttached()) return "9999999";
    return HostBridge::AsString(mJava.Call("getChannelId"), "9999999");
}

void User_GP::updateUserInfo(const std::string& nickname, const std::string& phone) {
    if (!mJava.IsAttached()) return;
    // The phone number goes to the platform only: no log line carries it.
    if (SDKLinkUI* link = SDKLinkUI::Instance())
        OnStringResult::Attach(*link->GetGameObject(), [this](const std::string& answer) { updateUserInfoResultCallback(answer); });
    // The platform takes the phone before the nickname, the reverse of this method's parameters.
    // The last argument names the method that receives the answer. Without an `SDKLinkUI` instance
    // the update is still sent, but no handler has been attached for its answer.
    mJava.Call("updateUserInfo", {phone, nickname, std::string("OnResult")});
}

std::string User_GP::getUid() { return HostBridge::AsString(mJava.Call("getUid"), ""); }

void User_GP::getCDKey(const std::string& cdkey) { mJava.Call("getCDKey", {cdkey}); }

void User_GP::getCDKey(const std::string& cdkey, CDKeyCallback cb) {
    if (!mJava.IsAttached()) return;
    // The tick text keeps requests made at different ticks on separate receivers, so that one
    // code's answer does not run another's callback.
    const std::string name = "SDK_CDKEY_RESULT__" + LocalTicks();
    // The receiver must exist before the platform learns its name. The log gets only the redacted
    // answer, while `callCDKeyCallback` gets the full text.
    OnStringResult::Create(name, [cb = std::move(cb)](const std::string& answer) {
        BridgeLog::Debug("getCDKeyWithCallback>>> " + BridgeLog::Redact(answer));
        callCDKeyCallback(answer, cb);
    });
    mJava.Call("getCDKeyWithCallback", {cdkey, name});
}

void User_GP::getAdPage() { mJava.Call("getAdPage"); }

void User_GP::showMailDialog() { mJava.Call("showMailDialog"); }

int User_GP::getNeverReadMailNum() { return HostBridge::AsInt(mJava.Call("getNeverReadMailNum"), 0); }

void User_GP::getMailList(StringCallback cb) {
    if (!mJava.IsAttached()) {
        // Unlike the other requests here, this one answers even without the class, so a caller
        // waiting for the list can continue.
        if (cb) cb("");
        return;
    }
    // The platform answers with "OnResult" to the fixed receiver name.
    const std::string name = "getMailList_Callback_";
    OnStringResult::Create(name, [cb = std::move(cb)](const std::string& answer) {
        if (cb) cb(answer);
    });
    mJava.Call("getAllMailListT", {name});
}

std::string User_GP::getHelp() { return HostBridge::AsString(mJava.Call("gethelpstr"), ""); }

std::string User_GP::getAbout() { return HostBridge::AsString(mJava.Call("getaboutstr"), ""); }

void User_GP::jumpToFBPage(const std::string& url) { mJava.Call("jumpToFBPage", {url}); }

void User_GP::sendGameRequest(const std::string& message, std::function<void(int)> cb) {
    if (!mJava.IsAttached()) return;
    const std::string name = "App_Request_Facebook_Callback_";
    // The handler reads the member `callback` through `this`, so this object must outlive the
    // receiver.
    OnStringResult::Create(name, [this, cb = std::move(cb)](const std::string& answer) {
        int value = 0;
        auto [p, ec] = std::from_chars(answer.data(), answer.data() + answer.size(), value);
        // The whole answer must be a number: "42" gives 42, while "42x", an empty answer or one
        // too large for an int gives 0. The caller cannot tell these from a real "0".
        if (ec != std::errc() || p != answer.data() + answer.size()) value = 0;
        if (cb && callback.Get()) cb(value);  // only while the persistent receiver is still there
    });
    mJava.Call("sendGameRequest", {name, message});
}

void User_GP::shareFackbook(BoolCallback result, const std::string& imagePath) {
    if (!mJava.IsAttached()) return;
    const std::string name = "Share_Facebook_Callback_";
    // Created before the call below, so the receiver is there even if the answer comes at once.
    OnShareResult::Create(name, std::move(result));
    mJava.Call("shareFBWithCallback", {name, false, imagePath});
}

void User_GP::showActivityDialog() { mJava.Call("showActivityDialog"); }

void User_GP::jumpToGP() { mJava.Call("jumpToGP"); }

void User_GP::sendJoinGroupPageShow() { mJava.Call("sendJoinGroupPageShow"); }

bool User_GP::isInstallFB() { return HostBridge::AsBool(mJava.Call("isInstallFB"), false); }

void User_GP::exitGame() { mJava.Call("exitGame"); }

void User_GP::uploadRankScore(int score, StringCallback cb) {
    if (!mJava.IsAttached()) return;
    // One slot holds the callback, so a second upload before the answer replaces the first one's.
    // Without an `SDKLinkUI` instance the callback is dropped but the score is still sent.
    if (SDKLinkUI* link = SDKLinkUI::Instance()) link->uploadRankCB = std::move(cb);
    mJava.Call("uploadRankScoreT", {std::int32_t{score}, std::string("OnUploadRankScoreResultReceiver")});
}

void User_GP::getRankData(StringCallback cb) {
    if (!mJava.IsAttached()) return;
    // A separate slot from the upload's, so an upload and a rank request can be open at the same
    // time.
    if (SDKLinkUI* link = SDKLinkUI::Instance()) link->getRanksDataCB = std::move(cb);
    mJava.Call("getRanksDataT", {std::string("OnGetRankDataResultReceiver")});
}

std::string User_GP::getRemoteStringParam(const std::string& key, const std::string& defaultVal) {
    // The default is given twice: to the platform, for a key it lacks, and to the conversion, for
    // when no text comes back, as with an unattached class.
    return HostBridge::AsString(mJava.Call("getRemoteStringParam", {key, defaultVal}), defaultVal);
}

bool User_GP::getRemoteBooleanParam(const std::string& key, bool defaultVal) {
    return HostBridge::AsBool(mJava.Call("getRemoteBooleanParam", {key, defaultVal}), defaultVal);
}

std::int64_t User_GP::getRemoteLongParam(const std::string& key, std::int64_t defaultVal) {
    return HostBridge::AsLong(mJava.Call("getRemoteLongParam", {key, defaultVal}), defaultVal);
}

double User_GP::getRemoteDoubleParam(const std::string& key, double defaultVal) {
    return HostBridge::AsDouble(mJava.Call("getRemoteDoubleParam", {key, defaultVal}), defaultVal);
}

// The empty second argument lets events without data use the same two-argument platform method as
// events with data.
void User_GP::sendFBEvent(const std::string& eventName) { mJava.Call("sendFBEvent", {eventName, std::string()}); }

void User_GP::sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) {
    // The map becomes one JSON object, such as {"level":"3"}, and an empty map becomes {}. Texts
    // must be valid UTF-8, because `dump` throws otherwise.
    mJava.Call("sendFBEvent", {eventName, nlohmann::json(datas).dump()});
}

// The value goes to a platform method of its own as a double, not as JSON text.
void User_GP::sendFBEvent(const std::string& eventName, double value) { mJava.Call("sendFBValueEvent", {eventName, value}); }

std::string User_GP::getCountry() { return HostBridge::AsString(mJava.Call("getCountryCode"), ""); }

void User_GP::showToast(const std::string& msg) { mJava.Call("showToastT", {msg}); }

void User_GP::showTestToast(const std::string& message) { mJava.Call("showTestToast", {message}); }

void User_GP::showTipsDialog(const std::string& msg) { mJava.Call("showDialog", {msg}); }

void User_GP::requestPermission(const std::string& name) { mJava.Call("requestPermission", {name}); }

// False also covers an unattached class, so it does not prove that the platform answered.
bool User_GP::getActivityPage() { return HostBridge::AsBool(mJava.Call("getActivityPage"), false); }

}  // namespace bulwark::sdk
