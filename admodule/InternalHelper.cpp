/*
 * Decides whether an ad request is served and later routes the play result back to whoever asked.
 * Both showAd forms fill a Request; Serve runs Decide on it, then logs the outcome and counts it
 * by status. A served request leaves its callback in callMap under the unit's key, where
 * OnPlayResult finds it, so init must have subscribed OnPlayResult before results can arrive. The
 * maps live in AdModuleState, and the methods that need them return early or give a neutral answer
 * when there is no such state.
 */
#include "admodule/InternalHelper.h"

#include "admodule/AdHelper.h"
#include "admodule/AdModuleState.h"
#include "admodule/DataHelper.h"
#include "admodule/GHandler.h"
#include "admodule/IPlat.h"
#include "admodule/JsonExtension.h"
#include "admodule/LoadEvents.h"
#include "admodule/LoaderManager.h"
#include "admodule/PlatManager.h"
#include "admodule/PushDataManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

#include <cmath>
#include <exception>
#include <vector>

namespace bulwark::ads {

namespace {

constexpr long long kShowGuardMs = 3000;
constexpr const char* kVipFixKey = "__vip__fix__";

// No engine counts as the editor, so init then leaves the bridge alone.
bool IsEditor() {
    engine::Engine* e = engine::Engine::Current();
    return !e || e->Get<engine::Application>().isEditor;
}

// Splits at commas and keeps a 0 for a piece that is no integer, so "3,x,7" gives 3, 0, 7. The
// result is never empty, since even a text without a comma yields one entry.
std::vector<int> PositionList(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(',', start);
        out.push_back(JsonExtension::ParseInt(text.substr(start, at == std::string::npos ? std::string::npos : at - start)).value_or(0));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

long long SecondsSinceStart() {
    engine::Engine* e = engine::Engine::Current();
    return e ? static_cast<long long>(std::floor(e->GetClock().GetRealTime())) : 0;
}

}  // namespace

// One request on its way through Serve. Decide fills tag and, for a served unit, platName, which
// RequestLog then reads; callback becomes empty once it has been called or handed to callMap.
struct InternalHelper::Request {
    int position = 0;
    AdType pool = AdType::Null;
    bool floatIcon = false;
    bool bottom = false;
    std::string bgColor, offsetX, offsetY;
    AdCallback callback;
    std::string tag;
    std::string platName;
};

std::string InternalHelper::getAdName(AdType type) {
    switch (type) {
        case AdType::AD: return "ScreenAd";
        case AdType::Video: return "Video";
        case AdType::Banner: return "Banner";
        case AdType::ScreenVideo: return "ScreenVideo";
        case AdType::NativeModel: return "NativeModel";
        case AdType::NatveRendering: return "NativeRender";
        case AdType::OpenScreen: return "OpenAd";
        default: return "unkown";
    }
}

std::string InternalHelper::getAdDetailKey(const AdDetail& d) {
    return d.mAdPlat + "_" + AdTypeName(d.mAdUnitType) + "_" + d.mAdUnitID;
}

int InternalHelper::getPos(const std::string& plat, const std::string& unit) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return 0;
    auto it = s->posMap.find(plat + "_" + unit);
    return it == s->posMap.end() ? 0 : it->second;
}

bool InternalHelper::GetVIP() {
    engine::Engine* e = engine::Engine::Current();
    return e && e->GetPrefs().GetInt(kVipKey, 0) == 1;
}

void InternalHelper::SetVIP(bool vip) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    e->GetPrefs().SetInt(kVipKey, vip ? 1 : 0);
    e->GetPrefs().Flush();
}

void InternalHelper::init() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    // Subscribed ahead of the editor check, so play results are delivered in the editor too.
    s->PlayResultEvent.Subscribe(&InternalHelper::OnPlayResult);
    if (IsEditor()) return;
    // The receiver is made before its name goes to the bridge, so that events sent to that name
    // have an object to reach.
    LoadEvents::Create();
    IPlat* plat = PlatManager::CurrentPlat();
    if (plat) plat->setEventObjName(LoadEvents::kObjectName);
    AdHelper::Instance().LoadADConfig();
    // The marker is stored whatever the bridge answers, so later starts keep the saved flag and do
    // not ask again.
    if (DataHelper::GetInt(kVipFixKey, 0) == 0) {
        SetVIP(plat && plat->CheckIsVIP());
        DataHelper::SetInt(kVipFixKey, 1);
    }
}

AdStatus InternalHelper::showAd(int position, AdType poolType, bool bottom, const std::string& bgColor, AdCallback callback) {
    Request r;
    r.position = position;
    r.pool = poolType;
    r.bottom = bottom;
    r.bgColor = bgColor;
    r.callback = std::move(callback);
    return Serve(r);
}

AdStatus InternalHelper::showAd(int position, AdType poolType, const std::string& offsetX, const std::string& offsetY,
                                AdCallback callback) {
    Request r;
    r.position = position;
    r.pool = poolType;
    r.floatIcon = true;
    r.offsetX = offsetX;
    r.offsetY = offsetY;
    r.callback = std::move(callback);
    return Serve(r);
}

// Both show forms end here: the decision, its one request-log line and the count by status.
AdStatus InternalHelper::Serve(Request& r) {
    AdStatus status = AdStatus::ERROR;
    try {
        status = Decide(r);
    } catch (const std::exception& e) {
        LoaderManager::notifyLog(std::string("showAd failed: ") + e.what());
        // Replaces any tag Decide had already set, so the log line agrees with the counted status.
        r.tag = "error";
        status = AdStatus::ERROR;
    }
    // A failure while logging must not change the answer, because the ad may already have been
    // passed to the bridge.
    try {
        RequestLog(r);
    } catch (const std::exception&) {
    }
    if (AdModuleState* s = AdModuleState::Find()) ++s->requestsByStatus[AdStatusName(status)];
    return status;
}

// The first check that fails settles the request. The daily limit holds for any pool whose
// position has parameters; the VIP flag, the need for parameters and the random draw hold for
// AdType::AD alone. The ready unit is fetched last, so a request refused earlier never asks the
// loader for one.
AdStatus InternalHelper::Decide(Request& r) {
    auto refuse = [&](const char* tag, AdStatus status) {
        r.tag = tag;
        if (r.callback) {
            // Moved out and cleared before the call, so the request can no longer reach the
            // callback and it runs only once.
            auto cb = std::move(r.callback);
            r.callback = nullptr;
            cb(false);
        }
        return status;
    };
    AdModuleState* s = AdModuleState::Find();
    if (!s) {
        r.tag = "error";
        return AdStatus::ERROR;
    }
    const std::string p = std::to_string(r.position);
    if (!PushDataManager::HasData()) return refuse("no_data", AdStatus::NO_CONFIG);
    // The flag is kept per pool, so a running interstitial does not block a video. This refusal
    // returns the same status as a served show; the callback's immediate false and the tag
    // "playing" instead of "play" tell them apart.
    if (auto it = s->playStatusMap.find(ToInt(r.pool)); it != s->playStatusMap.end() && it->second)
        return refuse("playing", AdStatus::PLAYING);
    const auto param = PushDataManager::findConvertParam(r.position);
    const int plays = AdHelper::GetAdPlayedTimesToDayAtPosition(r.position);
    if (param && plays > param->maxPlayTimeOneDay) {
        LoaderManager::notifyLog("位置{0} 今日播放次数已超过上限{1} / {2}， 不播放广告",
                                 {p, std::to_string(plays), std::to_string(param->maxPlayTimeOneDay)});
        return refuse("limit", AdStatus::PALY_TIMES_LIMIT);
    }
    if (r.pool == AdType::AD) {
        if (GetVIP()) return refuse("vip", AdStatus::VIP);
        if (!param) {
            LoaderManager::notifyLog("位置{0} 没有配置高级选项， 不播放插屏", {p});
            return refuse("no_advance", AdStatus::NO_ADVANCE);
        }
        const int draw = engine::Engine::Current()->GetRandom().Range(1, 101);
        const std::vector<std::string> values{p, std::to_string(plays), std::to_string(param->maxPlayTimeOneDay),
                                              std::to_string(draw), std::to_string(param->mPushRate)};
        // With an mPushRate of 30, a draw of 30 goes on to the show and 31 is refused.
        if (draw > param->mPushRate) {
            LoaderManager::notifyLog("位置{0} 今日已播放{1} / {2}次， 概率控制不播放插屏{3} -> {4}",
                                     {values[0], values[1], values[2], values[3], values[4]});
            return refuse("no_rate", AdStatus::RATE_SKIP);
        }
        LoaderManager::notifyLog("位置{0} 今日已播放{1} / {2}次， 概率通过{3} -> {4}, 播放插屏",
                                 {values[0], values[1], values[2], values[3], values[4]});
    }
    AdDetailPtr unit = LoaderManager::getReadyAd(r.pool);
    if (!unit) {
        LoaderManager::notifyLog("no ready");
        return refuse("no_ready", AdStatus::NO_READY);
    }
    // The callback and the position are stored before ShowAd, so a result reported during that
    // call already finds both.
    s->callMap[getAdDetailKey(*unit)] = std::move(r.callback);
    r.callback = nullptr;
    s->posMap[unit->mAdPlat + "_" + unit->mAdUnitID] = r.position;
    // ShowAd has no parameters for these options, so they travel on the unit itself, from which
    // IPlat::ToJson reads them. They stay there until a later show overwrites them.
    if (r.floatIcon) {
        unit->offsetX = r.offsetX;
        unit->offsetY = r.offsetY;
    } else {
        unit->bottom = r.bottom;
        unit->bgColor = r.bgColor;
    }
    if (IPlat* plat = PlatManager::CurrentPlat()) plat->ShowAd(r.position, r.pool, *unit);
    // The shown unit leaves the ready list here only in the CN case; a banner stays listed and can
    // be served again.
    if (PlatManager::isCN() && r.pool != AdType::Banner) LoaderManager::removeReady(r.pool, unit);
    r.tag = "play";
    r.platName = unit->mAdPlat;
    const int pool = ToInt(r.pool);
    // Blocks the pool for 3 s by the clock and not until the ad closes: after a show at 10 s, a
    // request for the same pool at 12 s is refused. The timer captures just the pool number and
    // looks the state up again, since the module may have ended by then.
    s->playStatusMap[pool] = true;
    GHandler::WaitForMillSeconds(kShowGuardMs, [pool] {
        if (AdModuleState* st = AdModuleState::Find()) st->playStatusMap[pool] = false;
    });
    return AdStatus::PLAYING;
}

// Facebook and Firebase receive every request that gets this far; only the QV log is filtered and
// throttled.
void InternalHelper::RequestLog(const Request& r) {
    AdModuleState* s = AdModuleState::Find();
    IPlat* plat = PlatManager::CurrentPlat();
    if (!s || !plat) return;
    const std::string name = getAdName(r.pool) + "Request";
    plat->SendFacebookLog(name, r.tag);
    plat->SendFirebaseLog(name, r.tag);
    const std::string platName = r.tag == "play" ? r.platName : "";
    // Float icons skip the throttle and report position 0 instead of their own.
    if (r.floatIcon) {
        plat->SendQVLog(platName, r.pool, 0, name, r.tag);
        return;
    }
    bool send = r.tag != "no_data" && r.tag != "no_advance";
    const long long now = SecondsSinceStart();
    // Once "playing" or "no_ready" was the last tag sent, the next line needs more than one whole
    // second since the pool's previous request. The tag is shared by all pools, while the times
    // are kept per pool.
    if ((s->lastSendAction == "playing" || s->lastSendAction == "no_ready") && send) {
        auto it = s->playResultLogMap.find(ToInt(r.pool));
        const long long last = it == s->playResultLogMap.end() ? 0 : it->second;
        send = now - last > 1;
    }
    // Updated for unsent requests too, so steady polling stays quiet: after a "no_ready" sent at
    // second 10, requests at 11 and 12 are both held back, and one at 14 is sent because 14 - 12
    // is above 1.
    s->playResultLogMap[ToInt(r.pool)] = now;
    if (send) {
        s->lastSendAction = r.tag;
        plat->SendQVLog(platName, r.pool, r.position, name, r.tag);
    }
}

void InternalHelper::OnPlayResult(bool success, int, const EventData& e) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    LoaderManager::notifyLog("播放成功: " + e.unit);
    // The event does not give the key directly: the unit is looked up first because the key uses
    // its configured plat, type and id.
    AdDetailPtr unit = PushDataManager::findAdDetail(e.poolType, e.channel, e.unit);
    if (!unit) return;
    auto it = s->callMap.find(getAdDetailKey(*unit));
    // The entry can hold an empty callback when the request came without one. A repeated result
    // for the same show finds no entry and ends here.
    if (it == s->callMap.end() || !it->second) return;
    // Out of the map before the call: a callback that shows the same unit again keeps its entry.
    AdCallback cb = std::move(it->second);
    s->callMap.erase(it);
    cb(success);
}

void InternalHelper::OnShowStarted(const EventData& e) {
    AdModuleState* s = AdModuleState::Find();
    // Banners and float icons never count as an ad on screen, so IsAdOnScreen ignores them.
    if (!s || e.poolType == AdType::Banner || e.poolType == AdType::FloatIcon) return;
    if (AdDetailPtr unit = PushDataManager::findAdDetail(e.poolType, e.channel, e.unit)) s->onScreen.insert(getAdDetailKey(*unit));
}

void InternalHelper::OnShowClosed(const EventData& e) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    // Needs no filter by pool: erasing a key that was never inserted changes nothing.
    if (AdDetailPtr unit = PushDataManager::findAdDetail(e.poolType, e.channel, e.unit)) s->onScreen.erase(getAdDetailKey(*unit));
}

bool InternalHelper::IsAdOnScreen() {
    AdModuleState* s = AdModuleState::Find();
    if (!s || s->onScreen.empty()) return false;
    IPlat* plat = PlatManager::CurrentPlat();
    // Entries whose close was never reported stop counting while the bridge is away.
    return plat && plat->IsReachable();
}

// Applies the parameter and daily-limit checks of Decide, but not the VIP flag, the draw or the 3
// s block, so a unit returned here does not guarantee that showAd will serve it.
AdDetailPtr InternalHelper::getNextPlayAd(int position, AdType poolType) {
    if (poolType != AdType::AD) return LoaderManager::getReadyAd(poolType);
    const auto param = PushDataManager::findConvertParam(position);
    const std::string p = std::to_string(position);
    if (!param) {
        LoaderManager::notifyLog("位置{0} 没有配置高级选项， 不播放插屏", {p});
        return nullptr;
    }
    const int plays = AdHelper::GetAdPlayedTimesToDayAtPosition(position);
    if (plays > param->maxPlayTimeOneDay) {
        LoaderManager::notifyLog("位置{0} 今日播放次数已超过上限{1} / {2}， 不播放插屏",
                                 {p, std::to_string(plays), std::to_string(param->maxPlayTimeOneDay)});
        return nullptr;
    }
    return LoaderManager::getReadyAd(AdType::AD);
}

std::string InternalHelper::getDisplayPosInfo(AdType type) {
    nlohmann::json list = nlohmann::json::array();
    // Positive positions are negated and the others kept, so "3,7" becomes [-3,-7].
    for (int v : PositionList(PushDataManager::getPosStr(type))) list.push_back(v > 0 ? -v : v);
    return list.dump();
}

bool InternalHelper::checkCanShowAdEnter(AdType type, int pos) {
    try {
        const std::string text = PushDataManager::getPosStr(type);
        // An empty text allows every position, just like "all"; a list allows only the positions
        // it names, and a failure while reading it allows none.
        if (text.empty() || text == "all") return true;
        if (text == "none") return false;
        for (int v : PositionList(text))
            if (v == pos) return true;
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// Without a bridge the banner calls report height 0 and not shown, and the hide and close calls do
// nothing.
int InternalHelper::GetBannerHeight() {
    IPlat* plat = PlatManager::CurrentPlat();
    return plat ? plat->GetBannerHeight() : 0;
}

bool InternalHelper::IsBannerShown() {
    IPlat* plat = PlatManager::CurrentPlat();
    return plat && plat->IsBannerShown();
}

void InternalHelper::HideBanner() {
    if (IPlat* plat = PlatManager::CurrentPlat()) plat->HideBanner();
}

void InternalHelper::CloseFloatIcon() {
    if (IPlat* plat = PlatManager::CurrentPlat()) plat->CloseFloatIcon();
}

}  // namespace bulwark::ads
