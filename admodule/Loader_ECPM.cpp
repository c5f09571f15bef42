/*
 * Picks which units of a pool to request next, judges whether the pool needs more and hands out a
 * ready one. checkCanLoad is the shared gate: CheckCanLoadAd asks whether one unit passes it, and
 * getNextLoadItems collects those that do. Units are tried in the order the pool's list holds
 * them, so that order sets the priority. A pool without an entry in Items() gives false or an
 * empty result. Nothing here moves a unit between the ready, loading and fail lists.
 */
#include "admodule/Loader_ECPM.h"

#include "admodule/AdHelper.h"
#include "admodule/DataHelper.h"
#include "admodule/LoaderManager.h"
#include "admodule/ModuleLog.h"

namespace bulwark::ads {

bool Loader_ECPM::checkIsFailTimeLimit(AdType pool, const AdDetailPtr& unit) const {
    // True means the unit may still be tried. With the default limit of 3, a unit with 2 failures
    // passes and one with 3 is refused; a "huaweiad" unit is already refused at 2, whatever the
    // pool's setting says.
    const int limit = unit->mAdPlat == "huaweiad" ? 2 : DataHelper::GetInt("retryTimes_" + std::to_string(ToInt(pool)), 3);
    return getLoadFailTimes(unit) < limit;
}

bool Loader_ECPM::checkCanLoad(AdType pool, const AdDetailPtr& unit) const {
    // Banner units skip the daily play check; in the other pools a unit with no plays left today
    // is not requested, since it could not be shown.
    if (pool != AdType::Banner && !AdHelper::isPushItemHasPlayTimeToday(unit)) return false;
    // A unit in any of the three lists is passed over, which keeps one that is loading or ready
    // from being requested twice.
    if (isInFailList(pool, unit) || isInLoadings(pool, unit) || isInReadyList(pool, unit)) return false;
    return checkIsFailTimeLimit(pool, unit);
}

bool Loader_ECPM::CheckCanLoadAd(AdType pool) {
    auto& items = Items();
    auto it = items.find(ToInt(pool));
    if (it == items.end()) return false;
    for (const auto& unit : it->second)
        if (checkCanLoad(pool, unit)) return true;
    return false;
}

std::vector<AdDetailPtr> Loader_ECPM::getNextLoadItems(AdType pool) {
    std::vector<AdDetailPtr> chosen;
    auto& items = Items();
    auto it = items.find(ToInt(pool));
    if (it == items.end()) return chosen;
    const int batch = DataHelper::GetInt("batchSize_" + std::to_string(ToInt(pool)), 3);
    for (const auto& unit : it->second) {
        // The first loadable unit is taken before the batch size counts, so a setting of 0 or less
        // still yields one unit. With 3, the loop stops once three are chosen.
        if (!chosen.empty() && static_cast<int>(chosen.size()) >= batch) break;
        if (checkCanLoad(pool, unit)) chosen.push_back(unit);
    }
    if (chosen.empty()) LoaderManager::notifyLog(AdTypeName(pool) + " 广告池暂时没有可以缓存的广告");
    else LoaderManager::notifyLog(AdTypeName(pool) + " 存在可请求广告 " + chosen.front()->mAdUnitID);
    return chosen;
}

AdDetailPtr Loader_ECPM::getNextReadyAd(AdType pool) {
    auto it = Readys.find(ToInt(pool));
    // The unit stays in the ready list; a second call answers the same one until something else
    // removes it.
    return it == Readys.end() || it->second.empty() ? nullptr : it->second.front();
}

bool Loader_ECPM::NeedCacheNext(AdType pool) {
    auto& items = Items();
    auto it = items.find(ToInt(pool));
    if (it == items.end() || it->second.empty()) return false;
    auto size = [&](const std::map<int, std::vector<AdDetailPtr>>& lists) {
        auto at = lists.find(ToInt(pool));
        return at == lists.end() ? std::size_t{0} : at->second.size();
    };
    // Loads under way count like finished ones, so repeated calls don't request more than the pool
    // needs. With 1 ready and 1 loading the count is 2 and another is wanted; with 2 loading it is
    // 3 and none is.
    const std::size_t count = size(Readys) + size(Loadings);
    if (pool == AdType::OpenScreen || pool == AdType::Banner) return count == 0;
    return count < 3;
}

void Loader_ECPM::printStatus(AdType pool) {
    if (!LoaderManager::IsListening()) return;  // nobody reads the block
    auto& items = Items();
    auto it = items.find(ToInt(pool));
    const std::string name = AdTypeName(pool);
    if (it == items.end() || it->second.empty()) {
        LoaderManager::notifyLog("广告池 {0}没有广告配置数据", {name});
        return;
    }
    for (int i = 0; i < 3; ++i) LoaderManager::notifyLog("");
    LoaderManager::notifyLog(">>>>>>>>>> 广告池 {0} 的当前状态开始 <<<<<<<<<<", {name});
    bool anyReady = false;
    for (const auto& unit : it->second) {
        const std::string ecpm = NumberText(unit->mAdUnitECPM);
        if (isInReadyList(pool, unit)) {
            anyReady = true;
            LoaderManager::notifyLog("[{0}, {1}, {2}] 缓存成功", {unit->mAdPlat, unit->mAdUnitID, ecpm});
        } else if (isInLoadings(pool, unit)) {
            LoaderManager::notifyLog("[{0}, {1}, {2}] 缓存中", {unit->mAdPlat, unit->mAdUnitID, ecpm});
        } else {
            // Takes every unit that is neither ready nor loading, so one that was not requested
            // yet is listed here too, with its failure count.
            LoaderManager::notifyLog("[{0}, {1}, {2}] 失败: {3}, 失败列表? {4}",
                                     {unit->mAdPlat, unit->mAdUnitID, ecpm, std::to_string(getLoadFailTimes(unit)),
                                      isInFailList(pool, unit) ? "True" : "False"});
        }
    }
    if (!anyReady) LoaderManager::notifyLog("广告池{0}没有加载好的广告位", {name});
    LoaderManager::notifyLog(">>>>>>>>>> 广告池 {0} 的当前状态结束 <<<<<<<<<<", {name});
    for (int i = 0; i < 3; ++i) LoaderManager::notifyLog("");
}

}  // namespace bulwark::ads
