#pragma once
#include "admodule/AdTypes.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace bulwark::ads {

/// One ad unit, made by the configuration parser. The pools, the loaders' lists and the
/// show decision share the same unit objects; the display values are overwritten per show.
struct AdDetail {
    std::string mAdPlat;         ///< the ad network (the channel)
    float mAdUnitECPM = 0.0f;    ///< the pools are ordered by it, highest first
    int mAdUnitLimit = 0;        ///< daily play limit
    AdType mAdUnitType = AdType::Null;
    std::string mAdAppID;
    std::string mAdAppKey;
    std::string mAdUnitID;
    bool bottom = false;                ///< banner at the bottom (per show)
    std::optional<std::string> bgColor; ///< banner background, ARGB text; none until a show sets it
    std::optional<std::string> offsetX, offsetY;  ///< float-icon offsets; none until a float-icon show

    /// The echo object the platform returns unchanged in every event about the unit.
    [[nodiscard]] nlohmann::ordered_json toJson(AdType poolType) const;
    /// The log form ("广告平台[p] 广告类型[Video] ...").
    [[nodiscard]] std::string ToString() const;
};

using AdDetailPtr = std::shared_ptr<AdDetail>;

/// The control of one position: its interstitial chance and its daily play limit.
struct AdCoverParam {
    int position = 0;
    int mPushRate = 0;          ///< percent chance that an interstitial passes
    int maxPlayTimeOneDay = 0;  ///< the position's daily play limit

    /// From a configuration element: none when it is not an object or "site" is not an integer.
    [[nodiscard]] static std::optional<AdCoverParam> Parse(const nlohmann::json& map);
    [[nodiscard]] std::string ToString() const;
};

}  // namespace bulwark::ads
