#pragma once
#include "engine/core/Subsystem.h"
#include "sdkbridge/BridgeSettings.h"
#include "sdkbridge/SdkTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bulwark::sdk {

class Analystics;
class IAnaly;
class ILog;
class IPush;
class IUser;
class LogSender;
class Push;
class SDKLinkUI;
class SDKCallback;
class User;

/// Everything the bridge keeps for the life of the process (the platform SDK's statics),
/// held by the engine so that a fresh engine starts as a fresh process would.
struct BridgeState : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game;
    BridgeState();
    ~BridgeState() override;

    BridgeSettings settings;

    // The implementations chosen by `OrvControl`, made on first demand.
    std::optional<bool> editor;  ///< the editor flag, read once
    QPlatType plat = QPlatType::GP;
    std::unique_ptr<IPush> pushImpl;
    std::unique_ptr<IUser> userImpl;
    std::unique_ptr<ILog> logImpl;
    std::unique_ptr<IAnaly> analyImpl;

    // The facade's state.
    std::shared_ptr<SDKCallback> mInf;  ///< set by the first `Init`; marks the bridge initialised
    std::string serverControlData;
    std::map<std::string, std::string> serverDynamicData;
    std::unique_ptr<Analystics> analys;
    std::unique_ptr<Push> push;
    std::unique_ptr<User> user;
    std::unique_ptr<LogSender> log;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> onGotPackageListData;
    std::vector<std::pair<int, std::function<void()>>> onRefuseStoragePermission;
    int nextHandlerId = 1;
    bool isAlreadyRefuseStoragePermission = false;

    /// The test server hook of the editor's profile update (empty: none).
    std::function<void(const std::string& tag, const std::string& plat, const std::map<std::string, std::string>& datas,
                       std::function<void(const std::string&)> callback)>
        testServer;

    /// The persistent "SDKLinkUI" receiver, once made (`SDKLinkUI::Instance`).
    SDKLinkUI* linkUI = nullptr;

    long long lastTicks = 0;  ///< the last tick value handed out for a receiver name
};

/// The running engine's bridge state; null outside an engine.
[[nodiscard]] BridgeState* GetBridgeState();

}  // namespace bulwark::sdk
