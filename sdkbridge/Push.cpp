#include "sdkbridge/Push.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "sdkbridge/BridgeLog.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/IPush.h"
#include "sdkbridge/OrvControl.h"
#include "sdkbridge/ads/EditorAdMediation.h"
#include "sdkbridge/ads/HostAdMediation.h"

#include <exception>

namespace bulwark::sdk {

namespace {

constexpr engine::IntKey kAdVipKey{"__ad_vip__", 0};  // the game's catalogue lists it too
IAdMediation* Mediation() {
    BridgeState* s = GetBridgeState();
    return s ? s->adMediation.get() : nullptr;
}
}  // namespace

void Push::Init() {
    BridgeState* s = GetBridgeState();
    if (!s) return;
    try {
        if (!s->adMediation) {
            if (OrvControl::IsEditor()) s->adMediation = std::make_unique<EditorAdMediation>();
            else s->adMediation = std::make_unique<HostAdMediation>();
        }
        s->adMediation->InitSDK();
        if (IPush* impl = OrvControl::getPushImpl()) impl->initModule();
    } catch (const std::exception& e) {
        BridgeLog::Error(std::string("ad section start failed: ") + e.what());
    }
}

void Push::ShowAdAndVideo(int position, AdResultCallback callback) {
    BridgeLog::Debug("ShowAdAndVideo >>> " + std::to_string(position));
    IAdMediation* m = Mediation();
    if (!m) {  // no module started yet: refused, as a mediation without configuration refuses
        if (callback) callback(false, KindForPosition(position), AdPlayResultCode::Unknown, 0);
        return;
    }
    m->ShowAd(position, [position, callback = std::move(callback)](bool ok) {
        if (callback) callback(ok, KindForPosition(position), ok ? AdPlayResultCode::Success : AdPlayResultCode::Unknown, 0);
    });
}

void Push::ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) {
    IAdMediation* m = Mediation();
    if (m) m->ShowBanner(position, bgColorArgb, bottom, std::move(callback));
    else if (callback) callback(false);
}

int Push::GetBannerHeight() {
    IAdMediation* m = Mediation();
    return m ? m->GetBannerHeight() : 0;
}

void Push::HideBanner() {
    if (IAdMediation* m = Mediation()) m->HideBanner();
}

bool Push::HasBannerShow() {
    IAdMediation* m = Mediation();
    return m && m->HasBannerShow();
}

void Push::SetIsVIP(bool isVIP) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    e->GetPrefs().Set(kAdVipKey, isVIP ? 1 : 0);
    e->GetPrefs().Flush();
}

void Push::ShowNative2(int position, int x, int y, int width, int height, BoolCallback callback, int bgColor) {
    if (IPush* impl = OrvControl::getPushImpl()) impl->ShowNative2(position, x, y, width, height, std::move(callback), bgColor);
}

bool Push::IsAdOnScreen() const {
    IAdMediation* m = Mediation();
    return m && m->IsAdOnScreen();
}

}  // namespace bulwark::sdk
