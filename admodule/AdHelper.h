#pragma once
#include "admodule/AdDetail.h"

#include <nlohmann/json.hpp>

#include <string>

namespace bulwark::ads {

/// Fetches the configuration (the platform's answer, else the cached text, else the built-in
/// one; 30 s retries, three requests at most), parses it into `PushDataManager`, and keeps
/// the daily play counters of positions and units in the module's store.
class AdHelper {
public:
    /// The one instance (the module's state lives in the engine; this is its door).
    static AdHelper& Instance();

    /// Asks the platform for the configuration; its answer comes later on the main thread.
    void LoadADConfig();
    /// What the platform answered (the receiver's callback).
    void OnConfigAnswer(std::string text);
    /// Parses a decoded configuration object. Never throws: a failure ends the parse with its
    /// error line and QV log, keeping what was added before it.
    static void ParseADConfig(const nlohmann::json& map);

    [[nodiscard]] static std::string GetDayKey();
    [[nodiscard]] static std::string GetUniqueKey(const AdDetail& detail);
    [[nodiscard]] static int GetPushItemAlreadyPlayTimesToday(const AdDetail& detail);
    static void AddPushItemAlreadyPlayTimesToday(const AdDetail& detail);
    /// Plays today below the unit's own limit.
    [[nodiscard]] static bool isPushItemHasPlayTimeToday(const AdDetailPtr& detail);
    [[nodiscard]] static int GetAdPlayedTimesToDayAtPosition(int position);
    static void AddAdPlayedTimesToDayAtPosition(int position);

    static constexpr const char* kCacheKey = "ad_config_cache_pre";
};

}  // namespace bulwark::ads
