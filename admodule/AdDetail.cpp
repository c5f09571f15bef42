/*
 * Turns ad units and position controls into JSON or log text, and reads a position control from a
 * configuration element. None of it touches the module's shared state.
 */
#include "admodule/AdDetail.h"

#include "admodule/JsonExtension.h"
#include "admodule/ModuleLog.h"

namespace bulwark::ads {

nlohmann::ordered_json AdDetail::toJson(AdType poolType) const {
    nlohmann::ordered_json j;
    j["channel"] = mAdPlat;
    j["ecpm"] = mAdUnitECPM;
    j["limit"] = mAdUnitLimit;
    j["unitType"] = ToInt(mAdUnitType);
    j["appId"] = mAdAppID;
    j["appKey"] = mAdAppKey;
    j["unit"] = mAdUnitID;
    // The pool's kind comes from the caller because the unit does not store it, and it can differ
    // from unitType.
    j["pool"] = ToInt(poolType);
    return j;
}

std::string AdDetail::ToString() const {
    return "广告平台[" + mAdPlat + "] " + "广告类型[" + AdTypeName(mAdUnitType) + "] " + "广告ID[" + mAdAppID + "] " +
           "广告单元[" + mAdUnitID + "] " + "日上限[" + std::to_string(mAdUnitLimit) + "] " + "ECPM[" +
           NumberText(mAdUnitECPM) + "] ";
}

std::optional<AdCoverParam> AdCoverParam::Parse(const nlohmann::json& map) {
    if (!map.is_object()) return std::nullopt;
    // Only "site" is required: {"site": 3} gives position 3 with rate 0 and limit 0.
    auto site = JsonExtension::tryInt(map, "site");
    if (!site) return std::nullopt;
    AdCoverParam p;
    p.position = *site;
    p.mPushRate = JsonExtension::optInt(map, "rate", 0);
    p.maxPlayTimeOneDay = JsonExtension::optInt(map, "limit", 0);
    return p;
}

std::string AdCoverParam::ToString() const {
    return "位置[" + std::to_string(position) + "] " + "概率[" + std::to_string(mPushRate) + "] " + "日限定次数[" +
           std::to_string(maxPlayTimeOneDay) + "] ";
}

}  // namespace bulwark::ads
