/*
 * Runs the cycle that keeps ad pools filled. startInit subscribes the handlers and starts a pass
 * for each pool; startLoad asks the loader for candidates, sends them to the platform as a batch
 * and arms a timer per unit. A load result, a time-out or a close then leads back to startLoad
 * while the pool still needs stock, or to WaitAndLoad when nothing can be loaded yet. Timers,
 * pending retries and the subscription flag are shared through AdModuleState, so they must be
 * cleared before a new pass starts.
 */
#include "admodule/LoaderManager.h"

#include "admodule/AdHelper.h"
#include "admodule/AdModuleState.h"
#include "admodule/BannerController.h"
#include "admodule/DataHelper.h"
#include "admodule/GHandler.h"
#include "admodule/ILoader.h"
#include "admodule/IPlat.h"
#include "admodule/InternalHelper.h"
#include "admodule/Loader_ECPM.h"
#include "admodule/LogHelper.h"
#include "admodule/ModuleLog.h"
#include "admodule/PlatManager.h"
#include "admodule/PushDataManager.h"
#include "admodule/VideoEvents.h"
#include "engine/core/Log.h"

namespace bulwark::ads {

namespace {

constexpr long long kTimeoutMs = 60000;
constexpr long long kPollMs = 60000;

IPlat* Plat() { return PlatManager::CurrentPlat(); }

}  // namespace

ILoader* LoaderManager::mLoader() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return nullptr;
    // Created on first demand and owned by the state; callers receive a borrowed pointer.
    if (!s->loader) s->loader = std::make_unique<Loader_ECPM>();
    return s->loader.get();
}

bool LoaderManager::IsListening() {
    AdModuleState* s = AdModuleState::Find();
    return s && (s->openLog || s->LogEvent);
}

void LoaderManager::notifyLog(std::string_view text) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    // LogEvent receives the line even when the log switch is off; the switch and LogEvent are
    // weighed together only in the formatting overload.
    if (s->LogEvent) s->LogEvent(std::string(text));
    LogHelper::logI(text);
}

void LoaderManager::notifyLog(std::string_view format, std::initializer_list<std::string> values) {
    // Checked before formatting, so building the line costs nothing when nobody reads it. The
    // numbered placeholders index into values: {0} is the first.
    if (!IsListening()) return;
    notifyLog(FormatLine(format, values));
}

void LoaderManager::startInit() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    // Guards the subscriptions only. A repeated startInit would otherwise make every event be
    // handled twice, counting each play double; the load passes below do run again.
    if (!s->loadersSubscribed) {
        s->loadersSubscribed = true;
        s->LoadResultEvent.Subscribe(&LoaderManager::OnLoadResult);
        s->PlayResultEvent.Subscribe(&LoaderManager::OnPlayResult);
        s->ShowEvent.Subscribe(&LoaderManager::OnShow);
        s->CloseEvent.Subscribe(&LoaderManager::OnClose);
    }
    for (AdType pool : kAllPools) startLoad(pool, "startInit");
}

// Several events may ask for a retry of the same pool within the minute. The set insert succeeds
// for the first and fails for the rest, so ten requests still produce one pass.
void LoaderManager::WaitAndLoad(AdType pool, const std::string& tag) {
    AdModuleState* s = AdModuleState::Find();
    if (!s || !s->pollPending.insert(ToInt(pool)).second) return;  // one retry per pool waits at most
    GHandler::WaitForMillSeconds(kPollMs, [pool, tag] {
        // Cleared before startLoad, which may find no items and call WaitAndLoad again. With the
        // mark still present that insert would be refused and the polling would end.
        if (AdModuleState* st = AdModuleState::Find()) st->pollPending.erase(ToInt(pool));
        startLoad(pool, tag);
    });
}

// Runs one pass in three stages: stop if the pool has enough, schedule a retry if no unit is
// eligible, otherwise request the whole batch. tag only labels the log line with the path that led
// here.
void LoaderManager::startLoad(AdType pool, const std::string& tag) {
    ILoader* loader = mLoader();
    if (!loader) return;
    engine::Log::Info("[" + tag + "]开始加载广告池: " + AdTypeName(pool));
    const std::string name = AdTypeName(pool);
    if (!loader->NeedCacheNext(pool)) {
        notifyLog("当前不需要再缓存广告， 本次请求终止[" + name + "]");
        return;
    }
    auto items = loader->getNextLoadItems(pool);
    if (items.empty()) {
        notifyLog("当前没有可以缓存的广告版位， 本次请求终止[" + name + "]， 等1分钟之后进行重新尝试");
        WaitAndLoad(pool, "startLoad > wait60 > no items");
        return;
    }
    // No null check is needed: mLoader() returned a loader, which it does only when the state
    // exists.
    AdModuleState* s = AdModuleState::Find();
    if (s->LoadAdEvent)
        for (const auto& unit : items) s->LoadAdEvent(pool, unit);
    if (IPlat* plat = Plat()) plat->LoadAd(pool, items);
    for (const auto& unit : items) {
        loader->AddLoading(pool, unit);
        // Slots are keyed by unit id alone, without the pool, so a new request for the same id
        // takes over the existing slot.
        auto& slot = s->loadTimeoutTimers[unit->mAdUnitID];
        slot.Stop();  // a time-out replaced under the same unit id must not fire for the new request
        // Each unit has its own 60 s limit, so a slow one does not hold up the rest of its batch.
        // On expiry the unit is reported to the loader as failed and the pool gets a fresh pass.
        slot = GHandler::WaitForMillSeconds(kTimeoutMs, [pool, unit] {
            notifyLog("[{0}, {1}, {2}] 加载超时， 尝试下一家加载", {unit->mAdPlat, AdTypeName(unit->mAdUnitType), unit->mAdUnitID});
            if (ILoader* l = mLoader()) l->loadResult(false, pool, unit);
            // Erased before startLoad, which may request the same unit again and store a new timer
            // under this id; erasing afterwards would drop that one.
            if (AdModuleState* st = AdModuleState::Find()) st->loadTimeoutTimers.erase(unit->mAdUnitID);
            startLoad(pool, "startLoad > wait60 > timeout");
        });
    }
}

AdDetailPtr LoaderManager::getReadyAd(AdType pool) {
    ILoader* loader = mLoader();
    return loader ? loader->getNextReadyAd(pool) : nullptr;
}

void LoaderManager::removeReady(AdType pool, const AdDetailPtr& unit) {
    if (ILoader* loader = mLoader()) loader->RemoveReady(pool, unit);
}

// Works in two parts. Analytics come first and are sent even for an unknown unit; the bookkeeping
// and the follow-up pass then need a configured one. A null platform skips only the analytics.
void LoaderManager::OnLoadResult(bool success, const EventData& e) {
    ILoader* loader = mLoader();
    AdModuleState* s = AdModuleState::Find();
    if (!loader || !s) return;
    const AdType pool = e.poolType;
    AdDetailPtr unit = PushDataManager::findAdDetail(pool, e.channel, e.unit);
    IPlat* plat = Plat();
    const std::string adName = InternalHelper::getAdName(pool);
    if (unit && success) {
        loader->addReady(pool, unit);
        const std::string hitKey = adName + "_FirstHit";
        // The stored flag goes from 0 to 1 on the pool's first successful load, so the index of
        // the unit that delivered it is reported once and not again in later sessions.
        if (DataHelper::GetInt(hitKey, 0) == 0) {
            if (plat) plat->SendFirebaseLog(hitKey, std::to_string(PushDataManager::findAdDetailIndex(pool, unit)));
            DataHelper::SetInt(hitKey, 1);
        }
        if (pool == AdType::Banner) BannerController::onBannerLoaded();
        else if (plat) plat->SendQVLog(e.channel, pool, 0, "loaded", e.unit);
    } else if (plat) {
        // Reached on failure, and also on a success for an unknown unit. Code 3 with message "no
        // fill" is sent as "3_no fill".
        plat->SendQVLog(e.channel, pool, 0, std::to_string(e.code) + "_" + e.message, e.unit);
    }
    if (!unit) return;  // nothing of ours changed: no follow-up pass
    // The answer has arrived, so the time-out must go before the loader is updated and startLoad
    // runs; left armed, it would later report this finished request as failed.
    if (auto it = s->loadTimeoutTimers.find(unit->mAdUnitID); it != s->loadTimeoutTimers.end()) {
        if (it->second.IsSet()) {
            notifyLog("[{0}, {1}, {2}], 加载结果{3} 取消加载超时等待",
                      {unit->mAdPlat, AdTypeName(unit->mAdUnitType), unit->mAdUnitID, success ? "True" : "False"});
            it->second.Stop();
        }
        s->loadTimeoutTimers.erase(it);
    }
    loader->loadResult(success, pool, unit);
    // This pool gets no follow-up pass; its result is recorded and the cycle ends there.
    if (pool == AdType::OpenScreen) {
        notifyLog("开屏广告不尝试重新加载");
    } else if (loader->NeedCacheNext(pool)) {
        if (loader->CheckCanLoadAd(pool)) {
            startLoad(pool, "startInit > loadCB > NeedCacheNext > CheckCanLoadAd");
        } else {
            notifyLog("当前没有可以加载的广告， 等1分钟之后进行重新尝试");
            // This channel skips the one-minute wait and tries again at once. If that pass finds
            // no items, startLoad itself falls back to WaitAndLoad.
            if (e.channel == "huaweiad") startLoad(pool, "startInit > loadCB > huaweiad");
            else WaitAndLoad(pool, "startInit > loadCB > wait60");
        }
    } else {
        notifyLog("广告池{0}, 不需要加载广告", {AdTypeName(pool)});
    }
    loader->printStatus(pool);
}

// Sends the play analytics, then updates the counts and the ready list for a configured unit. As
// in OnLoadResult, a success for an unknown unit is reported through the failure branch and counts
// nothing.
void LoaderManager::OnPlayResult(bool success, int position, const EventData& e) {
    ILoader* loader = mLoader();
    if (!loader) return;
    const AdType pool = e.poolType;
    const std::string name = InternalHelper::getAdName(pool);
    AdDetailPtr unit = PushDataManager::findAdDetail(pool, e.channel, e.unit);
    IPlat* plat = Plat();
    if (unit && success) {
        if (plat) {
            plat->SendFirebaseLog(name + "PlaySuccess", e.channel);
            plat->SendFirebaseLog(name + "PlaySuccess_" + e.channel, "");
            plat->SendFacebookLog(name + "PlaySuccess", e.channel);
            plat->SendQVLog(e.channel, pool, position, "1", e.unit);
        }
        VideoEvents::checkIsVideoLiker(e.channel, pool);
    } else if (plat) {
        plat->SendFirebaseLog(name + "PlayFail", e.channel);
        plat->SendFirebaseLog(name + "PlayFail_" + e.channel, "");
        plat->SendFacebookLog(name + "PlayFail", e.channel);
        plat->SendQVLog(e.channel, pool, position, std::to_string(e.code) + "_" + e.message, e.unit);
    }
    if (unit) {
        if (success) {
            // Two tallies are kept for one play: one for the position that asked for the ad and
            // one for the unit that served it, the latter being set against the unit's limit.
            AdHelper::AddAdPlayedTimesToDayAtPosition(position);
            AdHelper::AddPushItemAlreadyPlayTimesToday(*unit);
        }
        // Applies to failed plays as well as successful ones. Banners stay in the ready list, and
        // so do units of other pools when isCN() is true.
        if (pool != AdType::Banner && !PlatManager::isCN()) loader->RemoveReady(pool, unit);
        notifyLog("[{0}, {1}, {2}, {3}] 播放成功, 已播放次数为: {4} / {5}",
                  {AdTypeName(pool), unit->mAdPlat, unit->mAdUnitID, NumberText(unit->mAdUnitECPM),
                   std::to_string(AdHelper::GetPushItemAlreadyPlayTimesToday(*unit)), std::to_string(unit->mAdUnitLimit)});
    }
    loader->printStatus(pool);
}

void LoaderManager::OnShow(int position, const EventData& e) {
    if (IPlat* plat = Plat()) plat->SendQVLog(e.channel, e.poolType, position, InternalHelper::getAdName(e.poolType), e.unit);
}

// Refills after a close, with the position unused. A pool that still has enough is left alone, and
// startLoad repeats the same check for its other callers.
void LoaderManager::OnClose(int, const EventData& e) {
    ILoader* loader = mLoader();
    if (!loader || e.poolType == AdType::OpenScreen) return;
    if (!PushDataManager::findAdDetail(e.poolType, e.channel, e.unit)) return;  // not ours: no follow-up pass
    if (loader->NeedCacheNext(e.poolType)) startLoad(e.poolType, "startInit > CloseEvent NeedCacheNext");
}

}  // namespace bulwark::ads
