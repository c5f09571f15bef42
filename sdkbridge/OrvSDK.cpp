/*
 * Forwards the game's calls to the sections held in the shared BridgeState: push for ads, user for
 * platform services and remote values, analys for events and log for game logs. Init fills the
 * state through tryInit; until then the section pointers are null, so the forwarding methods test
 * their section and fall back to a fixed value, an immediate callback or nothing. Server
 * parameters come from the remote values first and from serverDynamicData second. Two handler
 * lists in the same state let the game listen for platform reports, and a storage refusal that
 * comes before any listener is remembered.
 */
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
#include "sdkbridge/SDKLinkUI.h"
#include "sdkbridge/User.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <exception>

namespace bulwark::sdk {

namespace {

constexpr engine::TextKey kFirstOpenKey{"first_open_day_", ""};  // the game's catalogue lists it too

// Succeeds only when the number fills the whole text: "12" gives 12, while "12a", " 12", an empty
// text and a value too large for T give nullopt. For floating types from_chars also accepts "inf"
// and "nan", so such callers must check for a finite result.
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
    // mInf doubles as the "already started" mark. It is set before the sections start, so a nested
    // Init call made while they start returns here.
    if (!s || s->mInf) return;
    // The default stands in for a null callback, so GetInf is not null once Init has passed this
    // point.
    s->mInf = callback ? std::move(callback) : std::make_shared<DefaultSDKCallback>();
    engine::Prefs& prefs = engine::Engine::Current()->GetPrefs();
    // The stamp is written only while none is stored, so later starts keep the date of the first
    // one for isFirstOpenDay to compare with.
    if (prefs.Get(kFirstOpenKey).empty()) {
        prefs.Set(kFirstOpenKey, TodayStamp());
        prefs.Flush();
    }
    tryInit();
}

// Runs only from Init, which has already checked that the state exists; that is why the pointer is
// used here without a test.
void OrvSDK::tryInit() {
    BridgeState* s = GetBridgeState();
    try {
        // All four sections are built before the first one is started, so a section that reaches
        // for another during its own Init finds an object there.
        s->analys = std::make_unique<Analystics>();
        s->push = std::make_unique<Push>();
        s->user = std::make_unique<User>();
        s->log = std::make_unique<LogSender>();
        BridgeLog::Debug("Init OrvSDK 1");
        // An exception from any of these steps skips all that follow. If analys->Init throws, for
        // example, log and push exist but are not started, and the link object is not created. The
        // numbered debug lines show how far the sequence got.
        s->user->Init();
        BridgeLog::Debug("Init OrvSDK 2");
        s->analys->Init();
        BridgeLog::Debug("Init OrvSDK 3");
        s->log->Init();
        BridgeLog::Debug("Init OrvSDK 4");
        s->push->Init();
        BridgeLog::Debug("Init OrvSDK 5");
        // On a device the platform also talks to a second persistent receiver.
        if (!OrvControl::IsEditor() && !SDKLinkUI::Find()) SDKLinkUI::Create();
    } catch (const std::exception& e) {
        BridgeLog::Error(std::string("Init OrvSDK Fail:") + e.what());
    }
}

// Tells that Init stored a callback, not that each section started: an exception caught in tryInit
// leaves mInf set.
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
        // The refusal is delivered before this method returns, so a caller must be ready for its
        // callback to run inside the call. The kind is still worked out from the position, as the
        // callback expects one.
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
    // The tests run left to right, and each one guards the pointer used by the next; the order
    // must stay.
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
    // Logged before the section is looked up, so the line appears even when the event is then
    // dropped.
    BridgeLog::Debug("SendStreamEvent:" + eventName + ", " + param + ", " + (newUserEvent ? "True" : "False"));
    if (BridgeState* s = GetBridgeState(); s && s->analys) s->analys->SendStreamEvent(eventName, param, newUserEvent);
}

void OrvSDK::SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) {
    BridgeState* s = GetBridgeState();
    const bool has = s && s->analys;
    // The last field of the line names the analytics section only when it exists, which tells a
    // forwarded event from a dropped one.
    BridgeLog::Debug("SendStreamEventJson:" + eventName + ", " + json + ", " + (newUserEvent ? "True" : "False") + ", " +
                     (has ? "Analystics" : ""));
    if (has) s->analys->SendStreamEventJson(eventName, json, newUserEvent);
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
    // hasRemoteConfig is true only when a user section exists, so s->user needs no second test
    // here. The typed getters below rely on the same fact.
    if (hasRemoteConfig(key)) return s->user->getRemoteStringParam(key, defaultVal);
    auto it = s->serverDynamicData.find(key);
    return it != s->serverDynamicData.end() ? it->second : defaultVal;
}

namespace {
// Reads only the second layer, the texts in serverDynamicData; the typed getters call it after
// hasRemoteConfig has said no.
std::string ServerText(const std::string& key) {
    BridgeState* s = GetBridgeState();
    if (!s) return "";
    auto it = s->serverDynamicData.find(key);
    return it != s->serverDynamicData.end() ? it->second : "";
}
}  // namespace

bool OrvSDK::GetServerParamB(const std::string& key, bool defaultVal) {
    if (hasRemoteConfig(key)) return GetBridgeState()->user->getRemoteBooleanParam(key, defaultVal);
    // Parsed as a 64-bit integer: "3" gives true, "0" and "-1" give false, and a word such as
    // "true" is no number and gives the default.
    auto value = ParseNumber<long long>(ServerText(key));
    return value ? *value > 0 : defaultVal;
}

int OrvSDK::GetServerParamI(const std::string& key, int defaultVal) {
    if (hasRemoteConfig(key)) return static_cast<int>(GetBridgeState()->user->getRemoteLongParam(key, defaultVal));
    // A pushed text must fit an int: with a 32-bit int, "3000000000" fails to parse and gives the
    // default instead of a cut-off number.
    auto value = ParseNumber<int>(ServerText(key));
    return value ? *value : defaultVal;
}

float OrvSDK::GetServerParamF(const std::string& key, float defaultVal) {
    // Goes through this class's own getRemoteDoubleParam rather than the user section's, so the
    // remote value passes its finite check before it is narrowed.
    if (hasRemoteConfig(key)) return static_cast<float>(getRemoteDoubleParam(key, defaultVal));
    auto value = ParseNumber<float>(ServerText(key));
    // The parse accepts "inf" and "nan" as numbers, so they are turned away here before they can
    // spread through the game's arithmetic.
    if (value && !std::isfinite(*value)) {
        BridgeLog::Error("server parameter " + key + " is not a finite number: the default is used");
        return defaultVal;
    }
    return value ? *value : defaultVal;
}

std::string OrvSDK::getRemoteStringParam(const std::string& key, const std::string& defaultVal) {
    BridgeState* s = GetBridgeState();
    return s && s->user ? s->user->getRemoteStringParam(key, defaultVal) : defaultVal;
}

bool OrvSDK::getRemoteBooleanParam(const std::string& key, bool defaultVal) {
    BridgeState* s = GetBridgeState();
    return s && s->user ? s->user->getRemoteBooleanParam(key, defaultVal) : defaultVal;
}

std::int64_t OrvSDK::getRemoteLongParam(const std::string& key, std::int64_t defaultVal) {
    BridgeState* s = GetBridgeState();
    return s && s->user ? s->user->getRemoteLongParam(key, defaultVal) : defaultVal;
}

double OrvSDK::getRemoteDoubleParam(const std::string& key, double defaultVal) {
    BridgeState* s = GetBridgeState();
    if (!s || !s->user) return defaultVal;
    const double value = s->user->getRemoteDoubleParam(key, defaultVal);
    // Covers NaN and both infinities, so a caller that passes a finite default gets a finite
    // number back.
    if (!std::isfinite(value)) {
        BridgeLog::Error("remote parameter " + key + " is not a finite number: the default is used");
        return defaultVal;
    }
    return value;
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
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 7 become "2024_3_7". Stamps are
    // stored and compared as text, so a change of format, even zero padding, would stop stored
    // stamps from matching.
    return std::to_string(now.tm_year + 1900) + "_" + std::to_string(now.tm_mon + 1) + "_" + std::to_string(now.tm_mday);
}

bool OrvSDK::isFirstOpenDay() {
    engine::Engine* e = engine::Engine::Current();
    // True for every start on that local date, not just the first. An engine is needed, since the
    // stored stamp lives in its preferences.
    return e && e->GetPrefs().Get(kFirstOpenKey) == TodayStamp();
}

QPlatType OrvSDK::SDKPlat() { return OrvControl::GetPlat(); }

// The state owns the section, so the pointer is borrowed. It is also null when Init has not built
// the section yet.
User* OrvSDK::user() {
    BridgeState* s = GetBridgeState();
    return s ? s->user.get() : nullptr;
}

int OrvSDK::AddGotPackageListDataHandler(std::function<void(const std::string&)> handler) {
    BridgeState* s = GetBridgeState();
    if (!s) return 0;
    // Both handler lists draw from this one counter, so an id handed out for one list is not given
    // out again for the other.
    const int id = s->nextHandlerId++;
    s->onGotPackageListData.emplace_back(id, std::move(handler));
    return id;
}

void OrvSDK::RemoveGotPackageListDataHandler(int id) {
    // An id that is not in the list removes nothing, so removing twice does no harm.
    if (BridgeState* s = GetBridgeState())
        std::erase_if(s->onGotPackageListData, [id](const auto& h) { return h.first == id; });
}

int OrvSDK::AddRefuseStoragePermissionHandler(std::function<void()> handler) {
    BridgeState* s = GetBridgeState();
    if (!s) return 0;
    const int id = s->nextHandlerId++;
    s->onRefuseStoragePermission.emplace_back(id, std::move(handler));
    // The handler must be in the list before this line: with an empty list the raise would only
    // set the flag again and run nothing. A remembered refusal therefore runs the handler before
    // its id is returned, so it cannot know its own id during that first run.
    if (s->isAlreadyRefuseStoragePermission) RaiseRefuseStoragePermission();
    return id;
}

void OrvSDK::RemoveRefuseStoragePermissionHandler(int id) {
    if (BridgeState* s = GetBridgeState())
        std::erase_if(s->onRefuseStoragePermission, [id](const auto& h) { return h.first == id; });
}

void OrvSDK::RaiseRefuseStoragePermission() {
    BridgeState* s = GetBridgeState();
    if (!s) return;
    // With nobody listening the report is kept as a flag, which AddRefuseStoragePermissionHandler
    // checks when a listener arrives.
    if (s->onRefuseStoragePermission.empty()) {
        s->isAlreadyRefuseStoragePermission = true;
        return;
    }
    auto handlers = s->onRefuseStoragePermission;  // a handler may remove itself
    // Since the loop walks the copy, a handler that an earlier one removes during this round still
    // runs. An exception from a handler ends the round and leaves the rest uncalled.
    for (auto& h : handlers) h.second();
}

namespace {
// Folds two cases, no state and no section yet, into one null pointer, so callers need a single
// test. UserSection does the same for the user section.
Push* PushSection() {
    BridgeState* s = GetBridgeState();
    return s ? s->push.get() : nullptr;
}
User* UserSection() {
    BridgeState* s = GetBridgeState();
    return s ? s->user.get() : nullptr;
}
}  // namespace

// Passes true for bottom. The call goes on through the three-argument overload to the one with a
// colour, which is where a missing ad section is answered.
void OrvSDK::ShowBanner(int position, BoolCallback callback) { ShowBanner(position, true, std::move(callback)); }

void OrvSDK::ShowFloatIcon(int position, int offsetX, int offsetY, AdResultCallback callback) {
    Push* push = PushSection();
    if (!push) {
        if (callback) callback(false, KindForPosition(position), AdPlayResultCode::Unknown, 0);
        return;
    }
    push->ShowFloatIcon(position, std::to_string(offsetX), std::to_string(offsetY), std::move(callback));
}

void OrvSDK::closeFloatIcon() {
    if (Push* push = PushSection()) push->closeFloatIcon();
}

bool OrvSDK::hasAdType(PushType) { return true; }

bool OrvSDK::canPlayToday(int pos, PushType type) {
    Push* push = PushSection();
    return push && push->canPlayToday(pos, type);
}

void OrvSDK::checkIsVideoReady(BoolCallback callback) {
    // The callback is moved only on the branch that has a section, so the other branch can still
    // test and call it.
    if (Push* push = PushSection()) push->isVideoReady(std::move(callback));
    else if (callback) callback(false);
}

void OrvSDK::checkIsScreenAdReady(int position, BoolCallback callback) {
    if (Push* push = PushSection()) push->isAdReady(position, std::move(callback));
    else if (callback) callback(false);
}

bool OrvSDK::checkCanDisplayVideoEnter(int position) {
    Push* push = PushSection();
    return push && push->checkCanDisplayVideoEnter(position);
}

std::vector<int> OrvSDK::getVideoDisplayPosInfo() {
    std::vector<int> out;
    Push* push = PushSection();
    if (!push) return out;
    try {
        // The false argument makes parse return a discarded value for malformed text instead of
        // throwing, so bad JSON gives an empty list without a log line.
        const auto parsed = nlohmann::json::parse(push->getVideoPosInfo(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_array()) return out;
        for (const auto& element : parsed) {
            // Strings are taken without their quotes and other elements as their JSON text, so
            // both 3 and "3" count. From [3, "5", 2.5, true] the result is 3 and 5, because "2.5"
            // and "true" are not whole integers and are skipped.
            const std::string text = element.is_string() ? element.get<std::string>() : element.dump();
            if (auto value = ParseNumber<int>(text)) out.push_back(*value);
        }
    } catch (const std::exception& e) {
        BridgeLog::Error(std::string("getVideoDisplayPosInfo: ") + e.what());
        // Drops positions gathered before the exception, so the caller gets either the complete
        // list or an empty one.
        out.clear();
    }
    return out;
}

void OrvSDK::ShowNative(int position, int xOfLeft, int yOfBottom, int sizeOfHeight, BoolCallback callback, int bgColor) {
    if (Push* push = PushSection()) push->ShowNative(position, xOfLeft, yOfBottom, sizeOfHeight, std::move(callback), bgColor);
}

void OrvSDK::ShowNativeHorizontalCenter(int position, int yOfBottom, int sizeOfHeight, BoolCallback callback, int bgColor) {
    // Passes -1 as the left offset and otherwise follows ShowNative, so a caller who gives
    // ShowNative an xOfLeft of -1 makes exactly this request.
    ShowNative(position, -1, yOfBottom, sizeOfHeight, std::move(callback), bgColor);
}

void OrvSDK::ShowNative2(int position, int x, int y, int width, int height, BoolCallback callback, int bgColor) {
    if (Push* push = PushSection()) push->ShowNative2(position, x, y, width, height, std::move(callback), bgColor);
}

void OrvSDK::HideNative() {
    if (Push* push = PushSection()) push->HideNative();
}

bool OrvSDK::canShowMoreGame() {
    Push* push = PushSection();
    return push && push->canShowMoreGame();
}

void OrvSDK::startMoreGame() {
    if (Push* push = PushSection()) push->startMoreGame();
}

void OrvSDK::GetGamePromotionData(bool isOnlyForOne, int position, GameShowCallback callback) {
    if (Push* push = PushSection()) {
        BridgeLog::Debug("GetGamePromotionData");
        push->GetGamePromotionData(isOnlyForOne, position, std::move(callback));
    }
}

void OrvSDK::SendGamePromotionLog(int position, int adId) {
    if (Push* push = PushSection()) push->SendGamePromotionLog(position, adId);
}

void OrvSDK::CallPushEvent(const GameShowData& item, int position) {
    if (Push* push = PushSection()) push->CallPushEvent(item, position);
}

void OrvSDK::uploadRankScore(int score, StringCallback callback) {
    // Without a user section the callback hears an empty text at once, so a caller waiting for the
    // answer is not left hanging; getRankData does the same.
    if (User* user = UserSection()) user->uploadRankScore(score, std::move(callback));
    else if (callback) callback("");
}

void OrvSDK::getRankData(StringCallback callback) {
    if (User* user = UserSection()) user->getRankData(std::move(callback));
    else if (callback) callback("");
}

void OrvSDK::ShareFacebook(BoolCallback callback, const std::string& imagePath) {
    if (User* user = UserSection()) user->shareFackbook(std::move(callback), imagePath);
}

// The literal travels in the place of the image path, and its spelling is part of what the user
// section receives.
void OrvSDK::ShareFacebookDynmic(BoolCallback callback) { ShareFacebook(std::move(callback), "dynmic"); }

void OrvSDK::jumpToFBPage(const std::string& url) {
    if (User* user = UserSection()) user->jumpToFBPage(url);
}

void OrvSDK::sendGameRequest(const std::string& message, std::function<void(int)> callback) {
    if (User* user = UserSection()) user->sendGameRequest(message, std::move(callback));
}

bool OrvSDK::isInstallFB() {
    User* user = UserSection();
    return user && user->isInstallFB();
}

void OrvSDK::sendJoinGroupPageShowLog() {
    if (User* user = UserSection()) user->sendJoinGroupPageShow();
}

void OrvSDK::showComplaintDialog() {
    if (User* user = UserSection()) user->showActivityDialog();
}

void OrvSDK::sendFBEvent(const std::string& name) {
    if (User* user = UserSection()) user->sendFBEvent(name);
}

void OrvSDK::sendFBEvent(const std::string& name, const std::map<std::string, std::string>& datas) {
    if (User* user = UserSection()) user->sendFBEvent(name, datas);
}

void OrvSDK::sendFBEvent(const std::string& name, double value) {
    if (User* user = UserSection()) user->sendFBEvent(name, value);
}

// The nested braces build a one-entry map and so select the map overload: level 12 is sent with
// fb_level set to "12".
void OrvSDK::sendCompleLevelEvent(int level) { sendFBEvent("fb_mobile_level_achieved", {{"fb_level", std::to_string(level)}}); }

void OrvSDK::sendCompletedTutorialEvent() { sendFBEvent("fb_mobile_tutorial_completion"); }

void OrvSDK::showTestToast(const std::string& message) {
    if (User* user = UserSection()) user->showTestToast(message);
}

void OrvSDK::requestPermission(const std::string& name) {
    if (User* user = UserSection()) user->requestPermission(name);
}

bool OrvSDK::getActivityPage() {
    User* user = UserSection();
    return user && user->getActivityPage();
}

void OrvSDK::sendPushDelay(const std::string& title, const std::string& message, std::int64_t delayInSeconds,
                           std::function<void(int)> callback) {
    // The cast drops any fraction of a second. With the clock at 1000.9 and a delay of 60, the
    // time passed on is 1060.
    const auto now = static_cast<std::int64_t>(engine::Time::WallClock());
    sendPushAtTime(title, message, now + delayInSeconds, std::move(callback));
}

void OrvSDK::sendPushAtTime(const std::string& title, const std::string& message, std::int64_t epochSeconds,
                            std::function<void(int)> callback) {
    if (User* user = UserSection()) user->sendPushAtTime(title, message, epochSeconds, std::move(callback));
    else if (callback) callback(0);
}

void OrvSDK::delPush(int id, std::function<void(int)> callback) {
    // The user section takes ids as text, so a single id uses the same form as a list with one
    // entry.
    if (User* user = UserSection()) user->delPush(std::to_string(id), std::move(callback));
    else if (callback) callback(0);
}

void OrvSDK::delPush(const std::vector<int>& ids, std::function<void(int)> callback) {
    User* user = UserSection();
    // An empty list is answered with 0 here and does not reach the user section, which would
    // otherwise get a text without ids.
    if (!user || ids.empty()) {
        if (callback) callback(0);
        return;
    }
    std::string joined;
    // The comma goes in front of every id but the first, so 3, 7 and 12 become "3,7,12".
    for (int id : ids) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    user->delPush(joined, std::move(callback));
}

void OrvSDK::checkObbStoragePermission(const std::string& testRes, const std::string& tips) {
    // Holds its own copy of testRes, because the handler below keeps this lambda after the call
    // has returned. The engine is looked up at each run, and a missing one counts as not loadable.
    auto loadable = [testRes] {
        engine::Engine* e = engine::Engine::Current();
        return e && e->GetResources().Contains(testRes);
    };
    // Reports a wrong resource name in the editor at the time of the call, without waiting for a
    // refused permission.
    if (OrvControl::IsEditor() && !loadable())
        BridgeLog::Error("资源加载失败， 请确认checkObbStoragePermission接口传的testRes资源存在[" + testRes + "]");
    // The id is not kept, so the handler stays registered and each call adds another. If a refusal
    // was remembered earlier, it runs during this call.
    AddRefuseStoragePermissionHandler([loadable, tips] {
        // An exception caught here does not reach RaiseRefuseStoragePermission, where it would
        // keep the remaining handlers from running.
        try {
            BridgeLog::Debug("OnRefuseStoragePermissionEvent...");
            if (!loadable())
                if (User* user = UserSection()) user->showTipsDialog(tips);
        } catch (const std::exception& e) {
            BridgeLog::Error(std::string("Exception: ") + e.what());
        }
    });
}

}  // namespace bulwark::sdk
