#pragma once
#include "admodule/AdDetail.h"

#include <map>
#include <string>
#include <vector>

namespace bulwark::ads {

/// The loaders' per-pool lists: the copy of the configured units, the ready, loading and
/// failed units, and the failed loads per unit ("plat_unit").
class ILoader {
public:
    virtual ~ILoader() = default;

    /// The units to request next (the pool's batch), empty when none is loadable.
    [[nodiscard]] virtual std::vector<AdDetailPtr> getNextLoadItems(AdType pool) = 0;
    /// The first ready unit, or null.
    [[nodiscard]] virtual AdDetailPtr getNextReadyAd(AdType pool) = 0;
    /// Whether the pool wants more units ready or loading.
    [[nodiscard]] virtual bool NeedCacheNext(AdType pool) = 0;
    /// Whether some unit of the pool may be requested now.
    [[nodiscard]] virtual bool CheckCanLoadAd(AdType pool) = 0;
    virtual void printStatus(AdType pool) = 0;

    /// The copy of the configured pools, taken again while it is empty.
    [[nodiscard]] std::map<int, std::vector<AdDetailPtr>>& Items();
    /// Appends a unit that still has plays today and keeps the list ordered by ECPM.
    void addReady(AdType pool, const AdDetailPtr& unit);
    /// Removes one occurrence; whether the list still holds units.
    bool RemoveReady(AdType pool, const AdDetailPtr& unit);
    void AddLoading(AdType pool, const AdDetailPtr& unit);
    /// The end of a load: success clears the failure count, failure counts one and keeps the
    /// unit in the fail list for 30 s.
    void loadResult(bool success, AdType pool, const AdDetailPtr& unit);
    [[nodiscard]] bool isInLoadings(AdType pool, const AdDetailPtr& unit) const;
    [[nodiscard]] bool isInFailList(AdType pool, const AdDetailPtr& unit) const;
    [[nodiscard]] bool isInReadyList(AdType pool, const AdDetailPtr& unit) const;
    [[nodiscard]] int getLoadFailTimes(const AdDetailPtr& unit) const;

    std::map<int, std::vector<AdDetailPtr>> Readys;
    std::map<int, std::vector<AdDetailPtr>> Loadings;
    std::map<int, std::vector<AdDetailPtr>> Fails;
    std::map<std::string, int> LoadFailTimesMap;

protected:
    [[nodiscard]] static std::string FailKey(const AdDetailPtr& unit);
    [[nodiscard]] static bool Holds(const std::map<int, std::vector<AdDetailPtr>>& lists, AdType pool, const AdDetailPtr& unit);
    std::map<int, std::vector<AdDetailPtr>> _items;
};

}  // namespace bulwark::ads
