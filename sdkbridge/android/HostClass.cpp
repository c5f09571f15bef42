/*
 * Looks a platform class up by name and lets static calls through only if that lookup succeeded.
 */
#include "sdkbridge/android/HostClass.h"

#include "engine/core/Engine.h"

namespace bulwark::sdk {

bool HostClass::Attach(const std::string& qualifiedName) {
    name_ = qualifiedName;
    engine::Engine* e = engine::Engine::Current();
    // The result is a snapshot: a class that appears later stays unreachable until `Attach` runs
    // again.
    attached_ = e && e->Get<engine::HostBridge>().HasClass(qualifiedName);
    return attached_;
}

engine::HostValue HostClass::Call(const std::string& method, const std::vector<engine::HostArg>& args) const {
    if (!attached_) return {};
    engine::Engine* e = engine::Engine::Current();
    if (!e) return {};
    return e->Get<engine::HostBridge>().CallStatic(name_, method, args);
}

}  // namespace bulwark::sdk
