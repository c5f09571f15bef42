#pragma once
#include "admodule/AdDetail.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::ads {

/// The parsed configuration: position controls and the pools of units, ordered by ECPM.
class PushDataManager {
public:
    PushDataManager() = delete;

    /// Adds or replaces the control of its position.
    static void addConvertItem(const AdCoverParam& param);
    /// Appends `list` to the pool's units (or makes it the pool's list); sets its position control.
    static void addAdPoolDatas(AdType pool, std::vector<AdDetailPtr> list, const std::string& pos);
    /// Orders every pool by ECPM, highest first (a stable order for equal ECPMs).
    static void sort();
    /// Whether any pool was parsed.
    [[nodiscard]] static bool HasData();
    [[nodiscard]] static std::optional<AdCoverParam> findConvertParam(int position);
    /// The pool's position control trimmed; "" when the pool has none.
    [[nodiscard]] static std::string getPosStr(AdType pool);
    /// The first unit of the pool with that network and unit id, or null.
    [[nodiscard]] static AdDetailPtr findAdDetail(AdType pool, const std::string& plat, const std::string& unit);
    /// The unit's index in its pool; -1 when absent.
    [[nodiscard]] static int findAdDetailIndex(AdType pool, const AdDetailPtr& detail);
    /// A new map with a new list per pool holding the same units.
    [[nodiscard]] static std::map<int, std::vector<AdDetailPtr>> copyAds();
    /// The pool's units (empty when none).
    [[nodiscard]] static const std::vector<AdDetailPtr>& GetPool(AdType pool);
    /// Whether the position may still play today in the pool (at-or-above test for interstitials).
    [[nodiscard]] static bool checkCanPlayToday(int pos, AdType pool);
};

}  // namespace bulwark::ads
