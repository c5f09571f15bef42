#pragma once
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/BridgeState.h"
#include "sdkbridge/SDKCallback.h"
#include "tests/common/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

namespace testutil {

/// A platform double: records every call as "method(arg, arg)" and answers from a table.
class RecordingHost : public engine::HostPlatform {
public:
    bool HasClass(std::string_view name) const override { return hasClasses && name.starts_with("com.orv.sdk."); }
    bool hasClasses = true;  ///< false: the platform lacks every class
    engine::HostValue CallStatic(std::string_view cls, std::string_view method, const std::vector<engine::HostArg>& args) override {
        std::string line = std::string(cls.substr(cls.rfind('.') + 1)) + "." + std::string(method) + "(";
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (i) line += ", ";
            line += std::visit(
                [this](const auto& v) -> std::string {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::shared_ptr<engine::HostProxy>>) {
                        proxy = v;
                        return v ? "<" + v->InterfaceName() + ">" : "null";
                    } else {
                        return nlohmann::json(v).dump();
                    }
                },
                args[i]);
        }
        calls.push_back(line + ")");
        auto it = answers.find(std::string(method));
        return it == answers.end() ? engine::HostValue{} : it->second;
    }
    /// The recorded calls to one class ("OrvLog").
    std::vector<std::string> CallsTo(const std::string& cls) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.starts_with(cls + ".")) out.push_back(c.substr(cls.size() + 1));
        return out;
    }
    std::vector<std::string> calls;
    std::map<std::string, engine::HostValue> answers;
    std::shared_ptr<engine::HostProxy> proxy;  ///< the last proxy handed over (the data getter)
};

/// A game callback that remembers what the bridge told it.
class RecordingCallback : public bulwark::sdk::SDKCallback {
public:
    void OnMailCountChanged(int count) override { heard.push_back("mail " + std::to_string(count)); }
    void UseUIMode(int modeId) override { heard.push_back("mode " + std::to_string(modeId)); }
    void OnGotServerData(const std::string& data, const bulwark::sdk::ORewardList& list) override {
        heard.push_back("data " + data);
        items = list;
    }
    std::string GetUserData() override { return "u"; }
    void JumpPage(const std::string& data) override { heard.push_back("jump " + data); }
    int GetMaxScore() override { return 7; }
    int GetGameLevel(bool isMax) override { return isMax ? 50 : 3; }
    void ShowTips(const std::string& tip) override { heard.push_back("tip " + tip); }
    std::vector<std::string> heard;
    bulwark::sdk::ORewardList items;
};

/// A fresh engine running as the editor (the default) or as a device with a recording host.
class BridgeTest : public EngineTest {
protected:
    void AsDevice() {
        engine.Get<engine::Application>().isEditor = false;
        auto owned = std::make_unique<RecordingHost>();
        host = owned.get();
        engine.Get<engine::HostBridge>().SetHost(std::move(owned));
    }
    RecordingHost* host = nullptr;
};

}  // namespace testutil
