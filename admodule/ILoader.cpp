/*
 * Tracks where each configured unit stands per pool. A unit enters Loadings through AddLoading,
 * and loadResult takes it out again; a failure then puts it in Fails for 30 s, while a success
 * leaves it to a separate addReady call to list it as ready. Units are matched as pointers and not
 * by id, so callers must pass the same objects throughout.
 */
#include "admodule/ILoader.h"

#include "admodule/AdHelper.h"
#include "admodule/GHandler.h"
#include "admodule/LoaderManager.h"
#include "admodule/ModuleLog.h"
#include "admodule/PushDataManager.h"

#include <algorithm>

namespace bulwark::ads {

namespace {
constexpr long long kFailListMs = 30000;

void SortByEcpm(std::vector<AdDetailPtr>& list) {
    // Highest ECPM first; the stable sort keeps equal units in order of arrival, so 5, 8, 5
    // becomes 8, 5, 5 with the earlier 5 still ahead.
    std::stable_sort(list.begin(), list.end(), [](const AdDetailPtr& a, const AdDetailPtr& b) { return a->mAdUnitECPM > b->mAdUnitECPM; });
}
}  // namespace

std::map<int, std::vector<AdDetailPtr>>& ILoader::Items() {
    if (_items.empty()) _items = PushDataManager::copyAds();
    return _items;
}

// The key leaves out the pool, so failures of one unit in two pools add up to a single count.
std::string ILoader::FailKey(const AdDetailPtr& unit) { return unit->mAdPlat + "_" + unit->mAdUnitID; }

bool ILoader::Holds(const std::map<int, std::vector<AdDetailPtr>>& lists, AdType pool, const AdDetailPtr& unit) {
    auto it = lists.find(ToInt(pool));
    return it != lists.end() && std::find(it->second.begin(), it->second.end(), unit) != it->second.end();
}

// Unlike AddLoading this does not look for duplicates: a unit added twice needs two RemoveReady
// calls to leave the list.
void ILoader::addReady(AdType pool, const AdDetailPtr& unit) {
    if (!AdHelper::isPushItemHasPlayTimeToday(unit)) return;
    auto& list = Readys[ToInt(pool)];
    list.push_back(unit);
    SortByEcpm(list);
}

// The answer tells whether the pool still has ready units, not whether this unit was found.
bool ILoader::RemoveReady(AdType pool, const AdDetailPtr& unit) {
    auto it = Readys.find(ToInt(pool));
    if (it == Readys.end()) return false;
    auto at = std::find(it->second.begin(), it->second.end(), unit);
    if (at != it->second.end()) it->second.erase(at);
    return !it->second.empty();
}

void ILoader::AddLoading(AdType pool, const AdDetailPtr& unit) {
    auto& list = Loadings[ToInt(pool)];
    if (std::find(list.begin(), list.end(), unit) == list.end()) list.push_back(unit);
}

void ILoader::loadResult(bool success, AdType pool, const AdDetailPtr& unit) {
    if (!unit) return;
    auto& loading = Loadings[ToInt(pool)];
    loading.erase(std::remove(loading.begin(), loading.end(), unit), loading.end());
    const std::string key = FailKey(unit);
    auto& fails = Fails[ToInt(pool)];
    if (success) {
        LoadFailTimesMap.erase(key);
        LoaderManager::notifyLog("{0}, 加载成功[{1}, {2}]， 清除失败次数", {key, AdTypeName(pool), AdTypeName(unit->mAdUnitType)});
        auto at = std::find(fails.begin(), fails.end(), unit);
        if (at != fails.end()) fails.erase(at);
        return;
    }
    const int count = ++LoadFailTimesMap[key];
    LoaderManager::notifyLog("{0}, 加载失败[{1}, {2}]， 当前失败次数为: {3}",
                             {key, AdTypeName(pool), AdTypeName(unit->mAdUnitType), std::to_string(count)});
    // Each failure adds its own entry and its own timer, so without a success in between, failures
    // at 0 s and 10 s keep the unit listed until 40 s.
    fails.push_back(unit);
    GHandler::WaitForMillSeconds(kFailListMs, [this, pool, unit] {
        auto& list = Fails[ToInt(pool)];
        auto at = std::find(list.begin(), list.end(), unit);
        // A success may have taken the entry out before the timer fires.
        if (at == list.end()) return;
        LoaderManager::notifyLog("[{0}, {1}]失败30s, 被移除失败列表", {AdTypeName(unit->mAdUnitType), unit->mAdUnitID});
        list.erase(at);
    });
}

bool ILoader::isInLoadings(AdType pool, const AdDetailPtr& unit) const { return Holds(Loadings, pool, unit); }
bool ILoader::isInFailList(AdType pool, const AdDetailPtr& unit) const { return Holds(Fails, pool, unit); }
bool ILoader::isInReadyList(AdType pool, const AdDetailPtr& unit) const { return Holds(Readys, pool, unit); }

int ILoader::getLoadFailTimes(const AdDetailPtr& unit) const {
    auto it = LoadFailTimesMap.find(FailKey(unit));
    return it == LoadFailTimesMap.end() ? 0 : it->second;
}

}  // namespace bulwark::ads
