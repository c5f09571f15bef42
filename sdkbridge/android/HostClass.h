#pragma once
#include "engine/platform/HostBridge.h"

#include <string>
#include <vector>

namespace bulwark::sdk {

/// A handle on one of the platform's classes, reached through the engine's host bridge.
/// Empty until `Attach` finds the class; calls on an empty handle answer nothing.
class HostClass {
public:
    /// Looks the class up by its qualified name; true when the platform has it.
    bool Attach(const std::string& qualifiedName);
    [[nodiscard]] bool IsAttached() const noexcept { return attached_; }
    /// Calls a static method; nothing while empty (or when the platform has lost the class).
    engine::HostValue Call(const std::string& method, const std::vector<engine::HostArg>& args = {}) const;
    [[nodiscard]] const std::string& GetName() const noexcept { return name_; }

private:
    std::string name_;
    bool attached_ = false;
};

}  // namespace bulwark::sdk
