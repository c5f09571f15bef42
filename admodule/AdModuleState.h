#pragma once
#include "admodule/AdDetail.h"
#include "admodule/AdTypes.h"
#include "admodule/EventData.h"
#include "admodule/ModuleEvent.h"
#include "admodule/TimerService.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace bulwark::ads {

class ADStringCallback;
class Handler;
class ILoader;
class IPlat;
class LoadEvents;

/// Everything the module keeps for the life of the process (the statics of its classes),
/// held by the engine so that a fresh engine starts as a fresh process would. Its timer
/// thread is stopped and joined when the engine ends.
struct AdModuleState : engine::Subsystem {
    /// Input phase, right after the host's clock: the timers see this frame's real time
    /// before anything updates. The bridge's state, of higher rank, goes first at teardown.
    static constexpr int frameRank = engine::subsystem_rank::hostBridge + 50;

    AdModuleState();
    ~AdModuleState() override;

    /// The running engine's module state, made on first use; null outside an engine.
    [[nodiscard]] static AdModuleState* Find();
    /// The live module state for other threads (no engine lookup there); null when none.
    [[nodiscard]] static AdModuleState* Live() noexcept { return live_.load(); }
    [[nodiscard]] bool IsMainThread() const noexcept { return std::this_thread::get_id() == mainThread; }

    /// Frame start: hands the engine's real time to the timer thread.
    void OnInput() override;

    std::thread::id mainThread;

    // KAdsAPI
    bool closeAds = false;
    bool initDone = false;
    std::string adClassPath = "com.orv.sdk.OrvAds";  ///< the platform's ad bridge class (a setting)

    // Main-thread queue and timers
    MainThreadQueue queue;
    TimerService timers;
    engine::Handle<Handler> handler;

    // DataHelper
    struct Store {
        bool loaded = false;
        bool useCustomSaver = true;
        std::map<std::string, std::string> configMap;
        std::string path;
        double lastSaveTime = 0.0;
        bool haveSaved = false;
        bool dirty = false;
        bool autosaveRunning = false;
        ModuleTimer autosave;
    } store;

    // PushDataManager
    std::map<int, AdCoverParam> convertParams;
    std::map<int, std::vector<AdDetailPtr>> adMap;
    std::map<int, std::string> posControl;

    // AdHelper
    int mAdReloadTimes = 0;

    // __InternalHelper (the show decision)
    std::map<std::string, AdCallback> callMap;
    std::map<std::string, int> posMap;
    std::map<int, bool> playStatusMap;
    std::map<int, long long> playResultLogMap;
    std::string lastSendAction;
    std::set<std::string> onScreen;  ///< unit keys whose show started and did not close yet
    std::map<std::string, int> requestsByStatus;  ///< the developer's view: show answers so far

    // Loaders
    std::unique_ptr<ILoader> loader;
    std::map<std::string, ModuleTimer> loadTimeoutTimers;
    std::set<int> pollPending;  ///< pools with a 60 s retry waiting (one at most)
    bool loadersSubscribed = false;
    std::function<void(AdType, const AdDetailPtr&)> LoadAdEvent;
    std::function<void(const std::string&)> LogEvent;

    // LoadEvents
    ModuleEvent<bool, const EventData&> LoadResultEvent;
    ModuleEvent<int, const EventData&> ShowEvent;
    ModuleEvent<int, const EventData&> CloseEvent;
    ModuleEvent<bool, int, const EventData&> PlayResultEvent;
    engine::Handle<LoadEvents> eventReceiver;

    // LogHelper
    bool openLog = false;
    bool useSDKLog = false;

    // PlatManager
    std::unique_ptr<IPlat> currentPlat;
    bool isCN = false;

    // BannerController
    bool isBannerShowRequest = false;
    bool autoShowWhenLoaded = true;
    int bannerPosition = 0;
    std::string bannerBgColor;
    bool bannerBottom = false;
    AdCallback bannerCallback;

    long long lastTicks = 0;

private:
    static inline std::atomic<AdModuleState*> live_{nullptr};
};

}  // namespace bulwark::ads
