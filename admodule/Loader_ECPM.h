#pragma once
#include "admodule/ILoader.h"

namespace bulwark::ads {

/// The only loader: requests the best loadable units first, in batches of the pool's size.
class Loader_ECPM : public ILoader {
public:
    std::vector<AdDetailPtr> getNextLoadItems(AdType pool) override;
    AdDetailPtr getNextReadyAd(AdType pool) override;
    bool NeedCacheNext(AdType pool) override;
    bool CheckCanLoadAd(AdType pool) override;
    void printStatus(AdType pool) override;

    /// True while the unit's failures are below its limit (2 for "huaweiad", else the pool's
    /// "retryTimes_" setting).
    [[nodiscard]] bool checkIsFailTimeLimit(AdType pool, const AdDetailPtr& unit) const;
    [[nodiscard]] bool checkCanLoad(AdType pool, const AdDetailPtr& unit) const;
};

}  // namespace bulwark::ads
