/*
 * Gates the ad operations behind two checks before handing them on. Closed() makes a call answer
 * its refusal value at once, and Editor() makes shows and readiness queries succeed without
 * touching the pools. What passes both goes to InternalHelper, BannerController or
 * PushDataManager. The closed switch, the started flag and the bridge class path live in the
 * shared AdModuleState, while the first-entry date is kept in the engine's preferences.
 */
#include "admodule/KAdsAPI.h"

#include "admodule/AdModuleState.h"
#include "admodule/BannerController.h"
#include "admodule/DataHelper.h"
#include "admodule/Handler.h"
#include "admodule/InternalHelper.h"
#include "admodule/LogHelper.h"
#include "admodule/PushDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace bulwark::ads {

namespace {

// A missing module state counts as closed, so callers that pass this gate can rely on the state
// having existed.
bool Closed() {
    AdModuleState* s = AdModuleState::Find();
    return !s || s->closeAds;
}

// Having no current engine counts as the editor, so the shortcut answers are given there too.
bool Editor() {
    engine::Engine* e = engine::Engine::Current();
    return !e || e->Get<engine::Application>().isEditor;
}

}  // namespace

void KAdsAPI::InitSDK() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    if (s->initDone) {
        engine::Log::Info("Init Ads Module: already started");
        return;
    }
    // Set before any of the work, so a nested or later call stops at the check above. It also
    // stays set when closeAds ends the start early, so IsStarted then answers true although
    // InternalHelper::init was not run.
    s->initDone = true;
    engine::Log::Info("Init Ads Module");
    DataHelper::load();
    if (s->closeAds) return;
    SetFirstInitTime(engine::Engine::Current()->GetClock().GetWallClock());
    Handler::Instance();
    InternalHelper::init();
}

bool KAdsAPI::IsStarted() {
    AdModuleState* s = AdModuleState::Find();
    return s && s->initDone;
}

AdStatus KAdsAPI::ShowAd(int position, AdCallback callback) {
    // On this path the callback is not invoked; the returned ERROR is the caller's whole answer.
    if (Closed()) return AdStatus::ERROR;
    if (Editor()) {
        // In the editor the callback runs inside this call, before READY is returned, so a caller
        // must be prepared for it to fire before ShowAd ends.
        if (callback) callback(true);
        return AdStatus::READY;
    }
    // The sign of the position picks the pool: -3 asks for a rewarded video, while 0 or 5 asks for
    // an interstitial.
    return InternalHelper::showAd(position, position < 0 ? AdType::Video : AdType::AD, false, "", std::move(callback));
}

AdStatus KAdsAPI::ShowBanner(int position, const std::string& bgColor_argb, bool bottom, AdCallback callback) {
    LogHelper::logI(std::string("ShowBanner: ") + (bottom ? "True" : "False") + ", " + bgColor_argb);
    if (Closed()) return AdStatus::ERROR;
    // The request must come before the next line, which moves the callback away. There is no
    // editor shortcut here, unlike ShowAd.
    BannerController::request(position, bgColor_argb, bottom, callback);
    return InternalHelper::showAd(position, AdType::Banner, bottom, bgColor_argb, std::move(callback));
}

AdStatus KAdsAPI::ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY, AdCallback callback) {
    LogHelper::logI("ShowFloatIcon: " + offsetX + ", " + offsetY);
    if (Closed()) return AdStatus::ERROR;
    return InternalHelper::showAd(position, AdType::FloatIcon, offsetX, offsetY, std::move(callback));
}

void KAdsAPI::CloseFloatIcon() {
    if (!Closed()) InternalHelper::CloseFloatIcon();
}

void KAdsAPI::HideBanner() {
    if (Closed()) return;
    BannerController::cancelReplaceLogic();
    InternalHelper::HideBanner();
}

int KAdsAPI::GetBannerHeight() { return Closed() ? 0 : InternalHelper::GetBannerHeight(); }

bool KAdsAPI::HasBannerShow() { return !Closed() && InternalHelper::IsBannerShown(); }

bool KAdsAPI::hasReadyAd(int position, AdType poolType) {
    if (Closed()) return false;
    if (Editor()) return true;
    return InternalHelper::getNextPlayAd(position, poolType) != nullptr;
}

bool KAdsAPI::canPlayToday(int pos, AdType type) {
    if (Closed()) return false;
    if (Editor()) return true;
    return PushDataManager::checkCanPlayToday(pos, type);
}

std::string KAdsAPI::getDisplayPosInfo(AdType type) { return Closed() ? "" : InternalHelper::getDisplayPosInfo(type); }

bool KAdsAPI::checkCanShowEnter(AdType type, int pos) {
    if (Closed()) return false;
    if (Editor()) return true;
    // Both must agree: the daily check for this position and InternalHelper's own entry rule,
    // which is not asked once the daily check fails.
    return canPlayToday(pos, type) && InternalHelper::checkCanShowAdEnter(type, pos);
}

// Not gated by Closed(), so the flag is passed on even while ads are switched off.
void KAdsAPI::SetVIP(bool vip) { InternalHelper::SetVIP(vip); }

void KAdsAPI::SetFirstInitTime(double epochSeconds) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    // floor rather than a bare cast, which truncates toward zero: -0.5 has to fall in second -1,
    // not second 0.
    const std::time_t whole = static_cast<std::time_t>(std::floor(epochSeconds));
    std::tm local{};
    localtime_r(&whole, &local);
    char buf[16];
    // tm_year counts from 1900 and tm_mon from 0, so 124, 0, 5 is written as "2024-01-05". A
    // four-digit year takes 10 characters plus the terminator, which fits the buffer.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    e->GetPrefs().SetString(kFirstEnterKey, buf);
}

double KAdsAPI::GetFirstInitTime() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return 0.0;
    const std::string text = e->GetPrefs().GetString(kFirstEnterKey, "");
    double epoch = 0;
    // The length test rejects a missing entry (empty text) and anything not shaped like yyyy-MM-dd
    // before the time is appended. Only the day survives the round trip: a time of 15:30 comes
    // back as 00:00 of that day.
    if (text.size() == 10 && engine::Time::ParseLocal((text + "T00:00:00").c_str(), epoch)) return epoch;
    return e->GetClock().GetWallClock();
}

bool KAdsAPI::IsAdOnScreen() { return !Closed() && InternalHelper::IsAdOnScreen(); }

void KAdsAPI::SetCloseAds(bool closed) {
    if (AdModuleState* s = AdModuleState::Find()) s->closeAds = closed;
}

bool KAdsAPI::IsClosed() { return Closed(); }

void KAdsAPI::SetAdClassPath(const std::string& classPath) {
    if (AdModuleState* s = AdModuleState::Find()) s->adClassPath = classPath;
}

}  // namespace bulwark::ads
