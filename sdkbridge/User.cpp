/*
 * Forwards user-service calls to whatever implementation `OrvControl::getUserImpl` returns at that
 * moment; the pointer is looked up again in each method and not kept. With no implementation,
 * actions do nothing, getters return an empty string, 0 or false, and callbacks passed in are
 * dropped without being called. Remote parameters take two steps: a probe for a non-empty string,
 * then the typed read. `Init` comes first, because it creates the receiver object that the
 * implementation is started with and that `getInf` returns.
 */
#include "sdkbridge/User.h"

#include "engine/core/Engine.h"
#include "sdkbridge/IUser.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/SDKCallbackInf.h"

namespace bulwark::sdk {

// Each call makes another receiver object and points `callback` at it, so call it once. Without a
// current engine it returns early: no receiver exists and the implementation is not started.
void User::Init() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    // The receiver survives scene changes: the platform may answer after one.
    engine::GameObject* go = e->GetScenes().GetPersistentScene().CreateGameObject(SDKCallbackInf::kObjectName);
    SDKCallbackInf* inf = go->AddComponent<SDKCallbackInf>();
    // The handle is stored before `doInit` runs, so `getInf` already returns the receiver while
    // the implementation is starting.
    callback = engine::Handle<SDKCallbackInf>(inf);
    if (IUser* impl = OrvControl::getUserImpl()) impl->doInit(*inf);
}

SDKCallbackInf* User::getInf() const { return callback.Get(); }

std::string User::getNickName() {
    IUser* impl = OrvControl::getUserImpl();
    return impl ? impl->getNickName() : "";
}

std::string User::getChannelId() {
    IUser* impl = OrvControl::getUserImpl();
    return impl ? impl->getChannelId() : "";
}

void User::updateUserInfo(const std::string& nickname, const std::string& phone, std::function<void(bool, const std::string&)> cb) {
    IUser* impl = OrvControl::getUserImpl();
    if (!impl) return;
    // The implementation's `updateUserInfo` takes only the two strings, so the callback is left in
    // its member first, ready even for an answer that comes during the call. There is one slot: a
    // second update before the first answer replaces the earlier callback.
    impl->mUpdateNicknameCallback = std::move(cb);
    impl->updateUserInfo(nickname, phone);
}

std::string User::getUid() {
    IUser* impl = OrvControl::getUserImpl();
    return impl ? impl->getUid() : "";
}

void User::getCDKey(const std::string& cdkey, CDKeyCallback cb) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->getCDKey(cdkey, std::move(cb));
}

void User::showMailDialog() {
    if (IUser* impl = OrvControl::getUserImpl()) impl->showMailDialog();
}

// A result of 0 can mean no unread mail or no implementation; callers cannot tell the two apart.
int User::getNeverReadMailNum() {
    IUser* impl = OrvControl::getUserImpl();
    return impl ? impl->getNeverReadMailNum() : 0;
}

void User::jumpToGP() {
    if (IUser* impl = OrvControl::getUserImpl()) impl->jumpToGP();
}

void User::exitGame() {
    if (IUser* impl = OrvControl::getUserImpl()) impl->exitGame();
}

void User::sendFBEvent(const std::string& eventName) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->sendFBEvent(eventName);
}

void User::showToast(const std::string& msg) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->showToast(msg);
}

void User::showTestToast(const std::string& msg) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->showTestToast(msg);
}

void User::showTipsDialog(const std::string& msg) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->showTipsDialog(msg);
}

// Probes with an empty default, so a missing key and a key whose remote text is empty both count
// as absent. For such a key the getters below return the caller's default.
bool User::hasRemoteParam(const std::string& key) {
    IUser* impl = OrvControl::getUserImpl();
    return impl && !impl->getRemoteStringParam(key, "").empty();
}

std::string User::getRemoteStringParam(const std::string& key, const std::string& defaultVal) {
    if (!hasRemoteParam(key)) return defaultVal;
    // The second lookup is used without a null test because `hasRemoteParam` returns true only
    // when an implementation exists. Keep the probe in front of it.
    return OrvControl::getUserImpl()->getRemoteStringParam(key, defaultVal);
}

// The probe looks at the text and not at its meaning: a remote value of "0" is non-empty, so the
// implementation's boolean reading is returned and `defaultVal` is not used by this method.
bool User::getRemoteBooleanParam(const std::string& key, bool defaultVal) {
    if (!hasRemoteParam(key)) return defaultVal;
    return OrvControl::getUserImpl()->getRemoteBooleanParam(key, defaultVal);
}

// A present key costs two calls on the implementation, the string probe and the typed read; an
// absent one costs only the probe.
std::int64_t User::getRemoteLongParam(const std::string& key, std::int64_t defaultVal) {
    if (!hasRemoteParam(key)) return defaultVal;
    return OrvControl::getUserImpl()->getRemoteLongParam(key, defaultVal);
}

double User::getRemoteDoubleParam(const std::string& key, double defaultVal) {
    // The editor test stands first, so in the editor neither the probe nor the read takes place.
    if (OrvControl::IsEditor() || !hasRemoteParam(key)) return defaultVal;
    return OrvControl::getUserImpl()->getRemoteDoubleParam(key, defaultVal);
}

std::string User::getCountryCode() {
    IUser* impl = OrvControl::getUserImpl();
    return impl ? impl->getCountry() : "";
}

void User::getCDKey(const std::string& cdkey) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->getCDKey(cdkey);
}

void User::getAdPage() {
    if (IUser* impl = OrvControl::getUserImpl()) impl->getAdPage();
}

// With no implementation `cb` is never called, so a caller must not wait for it to continue.
void User::getMailList(StringCallback cb) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->getMailList(std::move(cb));
}

std::string User::getHelp() {
    IUser* impl = OrvControl::getUserImpl();
    return impl ? impl->getHelp() : "";
}

std::string User::getAbout() {
    IUser* impl = OrvControl::getUserImpl();
    return impl ? impl->getAbout() : "";
}

void User::jumpToFBPage(const std::string& url) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->jumpToFBPage(url);
}

void User::sendGameRequest(const std::string& message, std::function<void(int)> cb) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->sendGameRequest(message, std::move(cb));
}

void User::shareFackbook(BoolCallback result, const std::string& imagePath) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->shareFackbook(std::move(result), imagePath);
}

void User::showActivityDialog() {
    if (IUser* impl = OrvControl::getUserImpl()) impl->showActivityDialog();
}

void User::sendJoinGroupPageShow() {
    if (IUser* impl = OrvControl::getUserImpl()) impl->sendJoinGroupPageShow();
}

bool User::isInstallFB() {
    IUser* impl = OrvControl::getUserImpl();
    return impl && impl->isInstallFB();
}

void User::uploadRankScore(int score, StringCallback cb) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->uploadRankScore(score, std::move(cb));
}

void User::getRankData(StringCallback cb) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->getRankData(std::move(cb));
}

void User::sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->sendFBEvent(eventName, datas);
}

// A whole-number argument also lands here: `sendFBEvent("level", 3)` converts to the double 3.0.
void User::sendFBEvent(const std::string& eventName, double value) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->sendFBEvent(eventName, value);
}

void User::requestPermission(const std::string& name) {
    if (IUser* impl = OrvControl::getUserImpl()) impl->requestPermission(name);
}

bool User::getActivityPage() {
    IUser* impl = OrvControl::getUserImpl();
    return impl && impl->getActivityPage();
}

}  // namespace bulwark::sdk
