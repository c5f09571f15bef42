/*
 * Lets ad module tests run without a real ad network. AdTest hands the module a RecordingPlat,
 * keeps a raw pointer to it, and checks what the module asked of it. A test normally calls Start,
 * which initialises the module and answers its configuration request, then plays the platform's
 * part with Event or Post and reads the recorded shows, loads and logs. Warnings from the engine
 * log are gathered on the side, so tests can check those too.
 */
#pragma once
#include "admodule/AdModuleState.h"
#include "admodule/IPlat.h"
#include "admodule/KAdsAPI.h"
#include "admodule/LoadEvents.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "tests/common/EngineFixture.h"
#include "tests/common/RunBinary.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace adtest {

using namespace bulwark::ads;

/// A platform that records every call and answers from its fields.
class RecordingPlat : public IPlat {
public:
    struct QV {
        std::string plat;
        int type;
        int position;
        std::string message, unit;
    };
    // An empty set means that every platform is supported; the ad type is ignored either way.
    bool HasAdType(const std::string& platName, AdType) override { return supported.empty() || supported.count(platName) > 0; }
    // Pushes to shows and showJson together, so the same index in both describes one call.
    void ShowAd(int position, AdType type, const AdDetail& item) override {
        shows.push_back({position, ToInt(type), item.mAdUnitID});
        showJson.push_back(ToJson(type, item).dump());
    }
    // Holds the callback instead of answering, so a test decides when and with what text the
    // configuration arrives. There is one slot: a second request before the answer replaces the
    // first callback.
    void GetAdConfig(std::function<void(const std::string&)> callback) override {
        ++configRequests;
        pendingConfig = std::move(callback);
    }
    std::string GetDefaultAdConfig() override { return defaultConfig; }
    // Copies the ids, because the items are shared pointers and the record must not follow later
    // changes to a unit.
    void LoadAd(AdType poolType, const std::vector<AdDetailPtr>& items) override {
        std::vector<std::string> ids;
        for (const auto& d : items) ids.push_back(d->mAdUnitID);
        loads.push_back({ToInt(poolType), ids});
    }
    int GetBannerHeight() override { return 0; }
    bool IsBannerShown() override { return false; }
    void HideBanner() override { calls.push_back("hideBanner"); }
    void CloseFloatIcon() override { calls.push_back("CloseFloatIcon"); }
    void setEventObjName(const std::string& name) override { calls.push_back("setEventObjName " + name); }
    void SendQVLog(const std::string& plat, AdType type, int position, const std::string& message, const std::string& unit) override {
        qv.push_back({plat, ToInt(type), position, message, unit});
    }
    // An empty action still leaves the bar, so an event without one is recorded as "VideoLike|".
    void SendFirebaseLog(const std::string& category, const std::string& action) override { firebase.push_back(category + "|" + action); }
    void SendFacebookLog(const std::string& eventName, const std::string& data) override { facebook.push_back(eventName + "|" + data); }
    bool CheckIsVIP() override {
        ++vipQueries;
        return vipAnswer;
    }
    void log(const std::string& message) override { calls.push_back("log " + message); }
    bool IsReachable() const override { return true; }

    struct Show {
        int position, pool;
        std::string unit;
    };
    struct Load {
        int pool;
        std::vector<std::string> units;
    };
    std::set<std::string> supported;
    std::string defaultConfig;
    bool vipAnswer = false;
    int vipQueries = 0;
    int configRequests = 0;
    std::function<void(const std::string&)> pendingConfig;
    std::vector<Show> shows;
    std::vector<std::string> showJson;
    std::vector<Load> loads;
    std::vector<QV> qv;
    std::vector<std::string> firebase, facebook, calls;
};

/// A fresh module on a device with a recording platform; the clock is the engine's
/// (each frame 1/60 s of real time).
class AdTest : public testutil::EngineTest {
protected:
    AdTest() {
        engine.Get<engine::Application>().isEditor = false;
        // The directory is named after the test alone, without its suite, so test names should
        // differ between suites.
        dir = testutil::FreshDir("ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine.Get<engine::Application>().dataPath = dir;
        auto owned = std::make_unique<RecordingPlat>();
        // The raw pointer is taken before ownership moves to the module, and is valid only while
        // the module keeps this platform.
        plat = owned.get();
        State().currentPlat = std::move(owned);
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    // The sink captures this, so it must be removed before the warnings vector is destroyed; a
    // destructor body runs ahead of the members' destruction.
    ~AdTest() override { engine::Log::RemoveSink(sink); }

    AdModuleState& State() { return engine.Get<AdModuleState>(); }
    void Seconds(double s) { driver.RunSeconds(s); }

    /// Starts the module and answers its configuration request with `config`.
    void Start(const nlohmann::json& config) {
        KAdsAPI::InitSDK();
        // A JSON string is passed on as its bare text, which lets a test send a malformed
        // configuration; dump() would wrap it in quotes.
        Answer(config.is_string() ? config.get<std::string>() : config.dump());
    }
    void Answer(const std::string& text) {
        ASSERT_TRUE(plat->pendingConfig) << "no configuration request waits";
        // The slot is emptied before the call, so a new request made inside the callback is kept,
        // and the old one can't be answered twice.
        auto cb = std::move(plat->pendingConfig);
        plat->pendingConfig = nullptr;
        cb(text);
    }
    /// The platform sends `method` about a unit of the pool (the echo of a configured unit).
    void Event(const std::string& method, AdType pool, const std::string& channel, const std::string& unit, int code = 0,
               const std::string& msg = "") {
        nlohmann::json revert{{"channel", channel}, {"unit", unit}, {"unitType", ToInt(pool)}, {"pool", ToInt(pool)}};
        Post(method, nlohmann::json{{"revert", revert}, {"code", code}, {"msg", msg}}.dump());
    }
    void Post(const std::string& method, const std::string& text) {
        engine.Get<engine::HostBridge>().Post(LoadEvents::kObjectName, method, text);
        // One frame is run after the post, so callers can check the effects as soon as this
        // returns.
        Frames(1);
    }
    /// Every unit of the last load request reports success.
    void LoadAll(AdType pool, const std::string& channel) {
        ASSERT_FALSE(plat->loads.empty());
        // A copy, since a success may trigger another load, and growing loads would invalidate a
        // reference into it.
        const auto units = plat->loads.back().units;
        for (const auto& u : units) Event("onLoadSuccess", pool, channel, u);
    }

public:
    // Each record reads channel|app id|app key|unit|type|limit|ECPM, so "p|a|k|v|1|99|5" is unit v
    // of channel p with limit 99 and ECPM 5. The batch size applies to all pools, and each gets 3
    // retries.
    static nlohmann::json Config(std::vector<std::pair<int, std::vector<std::string>>> pools,
                                 std::vector<nlohmann::json> cover = {}, int batch = 3) {
        nlohmann::json c{{"status", 1}, {"coverParam", cover}, {"data", nlohmann::json::array()}};
        for (auto& [pool, records] : pools)
            c["data"].push_back({{"pool_type", pool}, {"batchSize", batch}, {"retryTimes", 3}, {"ad_detail", records}});
        return c;
    }

protected:
    std::filesystem::path dir;
    RecordingPlat* plat = nullptr;
    std::vector<std::string> warnings;
    int sink = 0;
};

/// Records the calls of one request's callback.
struct Calls {
    std::vector<bool> got;
    // The callback points back at this object, which must therefore outlive the request and stay
    // where it is.
    AdCallback Callback() {
        return [this](bool ok) { got.push_back(ok); };
    }
};

}  // namespace adtest
