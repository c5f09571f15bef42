#pragma once
#include "sdkbridge/IAnaly.h"
#include "sdkbridge/android/HostClass.h"

namespace bulwark::sdk {

/// Analytics on the phone: static calls on the platform's analytics class.
class Analy_GP : public IAnaly {
public:
    /// Attaches the analytics class (a missing class leaves every call a no-op).
    void Init() override;
    void SendLog(const std::string& category, const std::string& action, const std::string& label) override;
    /// "sendStreamEvent" with the new-user flag as the int 1 or 0.
    void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) override;
    void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) override;

private:
    HostClass mJava;
};

}  // namespace bulwark::sdk
