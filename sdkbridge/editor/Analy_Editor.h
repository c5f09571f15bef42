#pragma once
#include "sdkbridge/IAnaly.h"

namespace bulwark::sdk {

/// Analytics without a platform: everything is swallowed.
class Analy_Editor : public IAnaly {
public:
    void Init() override {}
    void SendLog(const std::string&, const std::string&, const std::string&) override {}
    void SendStreamEvent(const std::string&, const std::string&, bool) override {}
    void SendStreamEventJson(const std::string&, const std::string&, bool) override {}
};

}  // namespace bulwark::sdk
