#pragma once
#include "sdkbridge/desktop/DesktopHost.h"

namespace engine {
class Engine;
}

namespace bulwark::sdk {

/// Runs the desktop as a device: installs the desktop stand-in as the engine's host, with
/// the publisher's package path from BULWARK_SDK_PACKAGE when set (the default otherwise),
/// and makes the bridge look for its classes there too. Returns the host.
/// `adScene` replaces the built-in ad scene when it is an object.
DesktopHost& InstallDesktopHost(engine::Engine& engine, AdAnswer answer, nlohmann::json adScene = nullptr);

/// The answer mode for the command line's --ads: "yes" watches, "no" skips, anything else
/// leaves it to the player.
[[nodiscard]] AdAnswer AdAnswerFromOption(const std::string& ads);

}  // namespace bulwark::sdk
