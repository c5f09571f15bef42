#pragma once
#include "admodule/AdDetail.h"
#include "admodule/EventData.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace bulwark::ads {

class ILoader;

/// Keeps every pool stocked: batched load requests in ECPM order with a 60 s time-out per
/// unit, refills after every load result and close, the only place where plays are counted,
/// and the load and play analytics.
///
/// Two changes against a plain reading of the rules, both to keep a flood of bad or repeated
/// events from multiplying work: a pool has at most one 60 s retry waiting, and an event for
/// a unit that is not configured changes nothing and starts no load pass.
class LoaderManager {
public:
    LoaderManager() = delete;

    /// Subscribes the four handlers, then one load pass per pool kind.
    static void startInit();
    static void startLoad(AdType pool, const std::string& tag);
    /// The pool's best ready unit, or null.
    [[nodiscard]] static AdDetailPtr getReadyAd(AdType pool);
    static void removeReady(AdType pool, const AdDetailPtr& unit);
    /// A loader line: to `LogEvent` when set, then to the module's info log.
    static void notifyLog(std::string_view text);
    static void notifyLog(std::string_view format, std::initializer_list<std::string> values);
    /// Whether a loader line would be read by anybody (the log switch or `LogEvent`).
    [[nodiscard]] static bool IsListening();
    /// The loader (made on first use); null outside an engine.
    [[nodiscard]] static ILoader* mLoader();

    static void OnLoadResult(bool success, const EventData& event);
    static void OnPlayResult(bool success, int position, const EventData& event);
    static void OnShow(int position, const EventData& event);
    static void OnClose(int position, const EventData& event);

private:
    static void WaitAndLoad(AdType pool, const std::string& tag);
};

}  // namespace bulwark::ads
