#pragma once
#include <string>

namespace bulwark::sdk {

/// Analytics of one platform: category-action-label hits and named stream events.
class IAnaly {
public:
    virtual ~IAnaly() = default;
    virtual void Init() = 0;
    virtual void SendLog(const std::string& category, const std::string& action, const std::string& label) = 0;
    virtual void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent) = 0;
    virtual void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent) = 0;
};

}  // namespace bulwark::sdk
