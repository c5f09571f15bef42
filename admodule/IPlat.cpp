/*
 * Turns a unit into the bridge's JSON, where members keep the order of assignment; an unset
 * bgColor is written as null, while the offsets appear only when both are set.
 */
#include "admodule/IPlat.h"

namespace bulwark::ads {

nlohmann::ordered_json IPlat::ToJson(AdType poolType, const AdDetail& d) {
    nlohmann::ordered_json j;
    j["channel"] = d.mAdPlat;
    j["type"] = ToInt(d.mAdUnitType);
    j["appId"] = d.mAdAppID;
    j["appKey"] = d.mAdAppKey;
    j["unit"] = d.mAdUnitID;
    j["bottom"] = d.bottom;
    j["bgColor"] = d.bgColor ? nlohmann::ordered_json(*d.bgColor) : nlohmann::ordered_json(nullptr);
    if (d.offsetX && d.offsetY) {
        j["offsetX"] = *d.offsetX;
        j["offsetY"] = *d.offsetY;
    }
    j["revert"] = d.toJson(poolType);
    return j;
}

}  // namespace bulwark::ads
