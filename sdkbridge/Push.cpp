/*
 * Passes the game's ad requests to the static `KAdsAPI` and reshapes its yes-or-no answers into
 * the bridge's result of success flag, kind, code and a trailing zero. The class keeps no state of
 * its own: the ad class comes from the bridge settings and the ad state stays in the module.
 * `Init` has to come first, because a full ad or a banner is refused until the module reports that
 * it has started. `Init` and `ShowNative2` also use the implementation from `OrvControl`, when
 * there is one.
 */
#include "sdkbridge/Push.h"

#include "admodule/KAdsAPI.h"
#include "engine/core/Engine.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/IPush.h"
#include "sdkbridge/OrvControl.h"

#include <exception>

namespace bulwark::sdk {

// The class path is set before `InitSDK`, so that the module has it when it starts. A standard
// exception from any step ends the sequence and is logged instead of reaching the caller; a throw
// in `InitSDK`, for instance, means `initModule` is not called.
void Push::Init() {
    BridgeState* s = GetBridgeState();
    if (!s) return;
    try {
        ads::KAdsAPI::SetAdClassPath(s->settings.Qualified(s->settings.adClass));
        ads::KAdsAPI::InitSDK();
        if (IPush* impl = OrvControl::getPushImpl()) impl->initModule();
    } catch (const std::exception& e) {
        BridgeLog::Error(std::string("ad section start failed: ") + e.what());
    }
}

void Push::ShowAdAndVideo(int position, AdResultCallback callback) {
    BridgeLog::Debug("ShowAdAndVideo >>> " + std::to_string(position));
    if (!ads::KAdsAPI::IsStarted()) {  // no module yet: refused, as a module without configuration refuses
        if (callback) callback(false, KindForPosition(position), AdPlayResultCode::Unknown, 0);
        return;
    }
    (void)ads::KAdsAPI::ShowAd(position, [position, callback = std::move(callback)](bool ok) {
        // The answer may come after `ShowAdAndVideo` has returned, so the lambda holds its own
        // copy of the position and owns the callback.
        if (callback) callback(ok, KindForPosition(position), ok ? AdPlayResultCode::Success : AdPlayResultCode::Unknown, 0);
    });
}

void Push::ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) {
    // Answering false here means a caller waiting on the callback still hears back while the
    // module is not started.
    if (!ads::KAdsAPI::IsStarted()) {
        if (callback) callback(false);
        return;
    }
    (void)ads::KAdsAPI::ShowBanner(position, bgColorArgb, bottom, std::move(callback));
}

int Push::GetBannerHeight() { return ads::KAdsAPI::GetBannerHeight(); }

void Push::HideBanner() { ads::KAdsAPI::HideBanner(); }

bool Push::HasBannerShow() { return ads::KAdsAPI::HasBannerShow(); }

void Push::SetIsVIP(bool isVIP) { ads::KAdsAPI::SetVIP(isVIP); }

void Push::ShowNative2(int position, int x, int y, int width, int height, BoolCallback callback, int bgColor) {
    if (IPush* impl = OrvControl::getPushImpl()) impl->ShowNative2(position, x, y, width, height, std::move(callback), bgColor);
}

void Push::ShowFloatIcon(int position, const std::string& offsetX, const std::string& offsetY, AdResultCallback callback) {
    BridgeLog::Debug("ShowFloatIcon >>> " + std::to_string(position));
    (void)ads::KAdsAPI::ShowFloatIcon(position, offsetX, offsetY, [position, callback = std::move(callback)](bool ok) {
        if (callback) callback(ok, KindForPosition(position), ok ? AdPlayResultCode::Success : AdPlayResultCode::Unknown, 0);
    });
}

void Push::closeFloatIcon() {
    BridgeLog::Debug("closeFloatIcon");
    ads::KAdsAPI::CloseFloatIcon();
}

bool Push::canPlayToday(int pos, PushType type) {
    return ads::KAdsAPI::canPlayToday(pos, type == PushType::AD ? ads::AdType::AD : ads::AdType::Video);
}

void Push::isVideoReady(BoolCallback callback) {
    // The module is asked only when there is a callback to tell, and the answer is given before
    // this method returns.
    if (callback) callback(ads::KAdsAPI::hasReadyAd(0, ads::AdType::Video));
}

void Push::isAdReady(int position, BoolCallback callback) {
    if (callback) callback(ads::KAdsAPI::hasReadyAd(position, ads::AdType::AD));
}

std::string Push::getVideoPosInfo() {
    // The log line steers callers to `checkCanDisplayVideoEnter`, since this method behaves
    // differently between platforms; the positions are returned all the same.
    BridgeLog::Debug("由于该方法在不同平台的实现不一样，请改用checkCanDisplayVideoEnter方法调用");
    return ads::KAdsAPI::getDisplayPosInfo(ads::AdType::Video);
}

bool Push::checkCanDisplayVideoEnter(int position) { return ads::KAdsAPI::checkCanShowEnter(ads::AdType::Video, position); }

void Push::GetGamePromotionData(bool isOnlyOne, int positioin, GameShowCallback callback) {
    if (callback) callback(std::nullopt);
}

void Push::ShowNative(int position, int x, int y, int height, BoolCallback callback, int bgColor) {
    if (callback) callback(false);
}

bool Push::IsAdOnScreen() const { return ads::KAdsAPI::IsAdOnScreen(); }

}  // namespace bulwark::sdk
