/*
 * Stores the parsed ad configuration in the module state and answers lookups on it. Filling goes
 * through addConvertItem and addAdPoolDatas, followed by sort, since added units land at the end
 * of their pool. Without a module state, writes do nothing and lookups give empty results.
 */
#include "admodule/PushDataManager.h"

#include "admodule/AdHelper.h"
#include "admodule/AdModuleState.h"
#include "admodule/JsonExtension.h"

#include <algorithm>

namespace bulwark::ads {

void PushDataManager::addConvertItem(const AdCoverParam& param) {
    if (AdModuleState* s = AdModuleState::Find()) s->convertParams[param.position] = param;
}

void PushDataManager::addAdPoolDatas(AdType pool, std::vector<AdDetailPtr> list, const std::string& pos) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    // Creates the pool's entry even for an empty list, after which HasData is true. Units
    // accumulate over calls, while the position text below is replaced.
    auto& units = s->adMap[ToInt(pool)];
    units.insert(units.end(), list.begin(), list.end());
    s->posControl[ToInt(pool)] = pos;
}

void PushDataManager::sort() {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return;
    for (auto& [pool, units] : s->adMap)
        std::stable_sort(units.begin(), units.end(),
                         [](const AdDetailPtr& a, const AdDetailPtr& b) { return a->mAdUnitECPM > b->mAdUnitECPM; });
}

bool PushDataManager::HasData() {
    AdModuleState* s = AdModuleState::Find();
    return s && !s->adMap.empty();
}

std::optional<AdCoverParam> PushDataManager::findConvertParam(int position) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return std::nullopt;
    auto it = s->convertParams.find(position);
    if (it == s->convertParams.end()) return std::nullopt;
    return it->second;
}

std::string PushDataManager::getPosStr(AdType pool) {
    AdModuleState* s = AdModuleState::Find();
    if (!s) return "";
    auto it = s->posControl.find(ToInt(pool));
    return it == s->posControl.end() ? "" : JsonExtension::Trim(it->second);
}

AdDetailPtr PushDataManager::findAdDetail(AdType pool, const std::string& plat, const std::string& unit) {
    for (const auto& d : GetPool(pool))
        if (d->mAdPlat == plat && d->mAdUnitID == unit) return d;
    return nullptr;
}

int PushDataManager::findAdDetailIndex(AdType pool, const AdDetailPtr& detail) {
    const auto& units = GetPool(pool);
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i] == detail) return static_cast<int>(i);
    return -1;
}

std::map<int, std::vector<AdDetailPtr>> PushDataManager::copyAds() {
    AdModuleState* s = AdModuleState::Find();
    return s ? s->adMap : std::map<int, std::vector<AdDetailPtr>>{};
}

const std::vector<AdDetailPtr>& PushDataManager::GetPool(AdType pool) {
    // Gives the returned reference something lasting to point at when there is no pool. Otherwise
    // it refers to the live list, so don't add to or sort the pool while iterating over it.
    static const std::vector<AdDetailPtr> none;
    AdModuleState* s = AdModuleState::Find();
    if (!s) return none;
    auto it = s->adMap.find(ToInt(pool));
    return it == s->adMap.end() ? none : it->second;
}

bool PushDataManager::checkCanPlayToday(int pos, AdType pool) {
    const auto& units = GetPool(pool);
    if (units.empty()) return false;
    // Only the AD pool has a limit per position; a position without a control can't play. With a
    // maximum of 3, 2 plays today pass and 3 are refused. The other pools depend on their units
    // alone.
    if (pool == AdType::AD) {
        auto param = findConvertParam(pos);
        if (!param) return false;
        if (AdHelper::GetAdPlayedTimesToDayAtPosition(pos) >= param->maxPlayTimeOneDay) return false;
    }
    for (const auto& d : units)
        if (AdHelper::isPushItemHasPlayTimeToday(d)) return true;
    return false;
}

}  // namespace bulwark::ads
