#include "sdkbridge/OrvSDK.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "sdkbridge/Analystics.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/DefaultSDKCallback.h"
#include "sdkbridge/LogSender.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/Push.h"
#include "sdkbridge/User.h"

#include <charconv>
#include <exception>

namespace bulwark::sdk {

namespace {

constexpr engine::TextKey kFirstOpenKey{"first_open_day_", ""};  // the game's catalogue lists it too

template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void OrvSDK::Init(std::shared_ptr<SDKCallback> callback) {
    BridgeLog::Debug("Init OrvSDK");
    BridgeState* s = GetBridgeState();
    if (!s || s->mInf) return;
    s->mInf = callback ? std::move(callback) : std::make_shared<DefaultSDKCallback>();
    engine::Prefs& prefs = engine::Engine::Current()->GetPrefs();
    if (prefs.Get(kFirstOpenKey).empty()) {
        prefs.Set(kFirstOpenKey, TodayStamp());
        prefs.Flush();
    }
    tryInit();
}

void OrvSDK::tryInit() {
    BridgeState* s = GetBridgeState();
    try {
        s->analys = std::make_unique<Analystics>();
        s->push = std::make_unique<Push>();
        s->user = std::make_unique<User>();
        s->log = std::make_unique<LogSender>();
        BridgeLog::Debug("Init OrvSDK 1");
        s->user->Init();
        BridgeLog::Debug("Init OrvSDK 2");
        s->analys->Init();
        BridgeLog::Debug("Init OrvSDK 3");
        s->log->Init();
        BridgeLog::Debug("Init OrvSDK 4");
        s->push->Init();
        BridgeLog::Debug("Init OrvSDK 5");
        // The platform's second persistent receiver ("SDKLinkUI") comes with the rest of the
        // Android layer; nothing in the game's flow addresses it yet.
    } catch (const std::exception& e) {
        BridgeLog::Error(std::string("Init OrvSDK Fail:") + e.what());
    }
}

bool OrvSDK::IsInitialised() {
    BridgeState* s = GetBridgeState();
    return s && s->mInf;
}

SDKCallback* OrvSDK::GetInf() {
    BridgeState* s = GetBridgeState();
    return s ? s->mInf.get() : nullptr;
}

void OrvSDK::ShowAdAndVideo(int position, AdResultCallback callback) {
    BridgeState* s = GetBridgeState();
    if (!s || !s->push) {
        if (callback) callback(false, KindForPosition(position), AdPlayResultCode::Unknown, 0);
        return;
    }
    s->push->ShowAdAndVideo(position, std::move(callback));
}

void OrvSDK::ShowBanner(int position, bool bottom, BoolCallback callback) { ShowBanner(position, "", bottom, std::move(callback)); }

void OrvSDK::ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) {
    BridgeState* s = GetBridgeState();
    if (!s || !s->push) {
        if (callback) callback(false);
        return;
    }
    s->push->ShowBanner(position, bgColorArgb, bottom, std::move(callback));
}

void OrvSDK::HideBanner() {
    if (BridgeState* s = GetBridgeState(); s && s->push) s->push->HideBanner();
}

bool OrvSDK::HasBannerShow() {
    BridgeState* s = GetBridgeState();
    return s && s->push && s->push->HasBannerShow();
}

int OrvSDK::GetBannerHeight() {
    BridgeLog::Debug("GetBannerHeight");
    BridgeState* s = GetBridgeState();
    return s && s->push ? s->push->GetBannerHeight() : 0;
}

bool OrvSDK::IsAdOnScreen() {
    BridgeState* s = GetBridgeState();
    return s && s->push && s->push->IsAdOnScreen();
}

void OrvSDK::SetIsVIP(bool isVIP) {
    if (BridgeState* s = GetBridgeState(); s && s->push) s->push->SetIsVIP(isVIP);
}

void OrvSDK::SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection) {
    if (BridgeState* s = GetBridgeState(); s && s->log)
        s->log->SendGameOverLog(isWin, revieveCount, distance, score, gameTimeSeconds, coinCollection);
}

void OrvSDK::SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath) {
    if (BridgeState* s = GetBridgeState(); s && s->log)
        s->log->SendConsumeLog(isBuyItem, costCount, coinOrDiamondId, itemIdFor, consumePath);
}

void OrvSDK::SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark) {
    if (BridgeState* s = GetBridgeState(); s && s->log) s->log->SendPageLog(isPage, from, to, mark);
}

void OrvSDK::SendStartGameLog() {
    if (BridgeState* s = GetBridgeState(); s && s->log) s->log->SendStartGameLog();
}

void OrvSDK::SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) {
    BridgeLog::Debug("SendStreamEvent:" + eventName + ", " + param + ", " + (newUserEvent ? "True" : "False"));
    if (BridgeState* s = GetBridgeState(); s && s->analys) s->analys->SendStreamEvent(eventName, param, newUserEvent);
}

void OrvSDK::SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) {
    BridgeLog::Debug("SendStreamEventJson:" + eventName + ", " + json + ", " + (newUserEvent ? "True" : "False"));
    if (BridgeState* s = GetBridgeState(); s && s->analys) s->analys->SendStreamEventJson(eventName, json, newUserEvent);
}

void OrvSDK::SendGPLog(const std::string& category, const std::string& action, const std::string& label) {
    if (BridgeState* s = GetBridgeState(); s && s->analys) s->analys->SendLog(category, action, label);
}

bool OrvSDK::hasRemoteConfig(const std::string& key) {
    BridgeState* s = GetBridgeState();
    return s && s->user && s->user->hasRemoteParam(key);
}

std::string OrvSDK::GetServerParamS(const std::string& key, const std::string& defaultVal) {
    BridgeState* s = GetBridgeState();
    if (!s) return defaultVal;
    if (hasRemoteConfig(key)) return s->user->getRemoteStringParam(key, defaultVal);
    auto it = s->serverDynamicData.find(key);
    return it != s->serverDynamicData.end() ? it->second : defaultVal;
}

namespace {
std::string ServerText(const std::string& key) {
    BridgeState* s = GetBridgeState();
    if (!s) return "";
    auto it = s->serverDynamicData.find(key);
    return it != s->serverDynamicData.end() ? it->second : "";
}
}  // namespace

bool OrvSDK::GetServerParamB(const std::string& key, bool defaultVal) {
    if (hasRemoteConfig(key)) return GetBridgeState()->user->getRemoteBooleanParam(key, defaultVal);
    auto value = ParseNumber<long long>(ServerText(key));
    return value ? *value > 0 : defaultVal;
}

int OrvSDK::GetServerParamI(const std::string& key, int defaultVal) {
    if (hasRemoteConfig(key)) return static_cast<int>(GetBridgeState()->user->getRemoteLongParam(key, defaultVal));
    auto value = ParseNumber<int>(ServerText(key));
    return value ? *value : defaultVal;
}

float OrvSDK::GetServerParamF(const std::string& key, float defaultVal) {
    if (hasRemoteConfig(key)) return static_cast<float>(GetBridgeState()->user->getRemoteDoubleParam(key, defaultVal));
    auto value = ParseNumber<float>(ServerText(key));
    return value ? *value : defaultVal;
}

void OrvSDK::jumpToGP() {
    if (BridgeState* s = GetBridgeState(); s && s->user) s->user->jumpToGP();
}

void OrvSDK::ExitGame() {
    if (BridgeState* s = GetBridgeState(); s && s->user) s->user->exitGame();
}

void OrvSDK::showToast(const std::string& message) {
    BridgeLog::Debug("ShowToast: " + message);
    if (BridgeState* s = GetBridgeState(); s && s->user) s->user->showToast(message);
}

std::string OrvSDK::getCountryCode() {
    BridgeState* s = GetBridgeState();
    return s && s->user ? s->user->getCountryCode() : "";
}

std::string OrvSDK::TodayStamp() {
    const std::tm now = engine::Time::LocalNow();
    return std::to_string(now.tm_year + 1900) + "_" + std::to_string(now.tm_mon + 1) + "_" + std::to_string(now.tm_mday);
}

bool OrvSDK::isFirstOpenDay() {
    engine::Engine* e = engine::Engine::Current();
    return e && e->GetPrefs().Get(kFirstOpenKey) == TodayStamp();
}

QPlatType OrvSDK::SDKPlat() { return OrvControl::GetPlat(); }

User* OrvSDK::user() {
    BridgeState* s = GetBridgeState();
    return s ? s->user.get() : nullptr;
}

void OrvSDK::AddGotPackageListDataHandler(std::function<void(const std::string&)> handler) {
    if (BridgeState* s = GetBridgeState()) s->onGotPackageListData.push_back(std::move(handler));
}

void OrvSDK::AddRefuseStoragePermissionHandler(std::function<void()> handler) {
    BridgeState* s = GetBridgeState();
    if (!s) return;
    s->onRefuseStoragePermission.push_back(std::move(handler));
    if (s->isAlreadyRefuseStoragePermission) RaiseRefuseStoragePermission();
}

void OrvSDK::RaiseRefuseStoragePermission() {
    BridgeState* s = GetBridgeState();
    if (!s) return;
    if (s->onRefuseStoragePermission.empty()) {
        s->isAlreadyRefuseStoragePermission = true;
        return;
    }
    auto handlers = s->onRefuseStoragePermission;
    for (auto& h : handlers) h();
}

}  // namespace bulwark::sdk
