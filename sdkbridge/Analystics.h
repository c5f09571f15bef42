#pragma once
#include <string>

namespace bulwark::sdk {

/// The facade's analytics section: forwards to the implementation `OrvControl` chooses.
class Analystics {
public:
    void Init();
    void SendLog(const std::string& category, const std::string& action, const std::string& label);
    void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent);
    void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent);
};

}  // namespace bulwark::sdk
