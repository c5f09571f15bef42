/*
 * Creates the desktop host, hands it to the engine's HostBridge, and turns the --ads option into
 * an answer mode.
 */
#include "sdkbridge/desktop/DesktopPlatform.h"

#include "engine/core/Engine.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/BridgeState.h"

#include <cstdlib>

namespace bulwark::sdk {

DesktopHost& InstallDesktopHost(engine::Engine& engine, AdAnswer answer, nlohmann::json adScene) {
    // Taken by reference, so a package path from the environment also stays in BridgeState; the
    // host's copy follows the override and agrees with it.
    BridgeSettings& classes = engine.Get<BridgeState>().settings;
    if (const char* package = std::getenv("BULWARK_SDK_PACKAGE"); package && *package) classes.packagePath = package;
    DesktopHostSettings settings;
    settings.classes = classes;
    settings.adAnswer = answer;
    settings.adScene = std::move(adScene);
    auto host = std::make_unique<DesktopHost>(settings);
    // Taken before the move below empties `host`.
    DesktopHost& ref = *host;
    engine.Get<engine::HostBridge>().SetHost(std::move(host));
    return ref;
}

AdAnswer AdAnswerFromOption(const std::string& ads) {
    if (ads == "yes") return AdAnswer::Watch;
    if (ads == "no") return AdAnswer::Skip;
    return AdAnswer::Player;
}

}  // namespace bulwark::sdk
