#pragma once
#include "engine/platform/HostBridge.h"

#include <memory>
#include <string>

namespace bulwark::sdk {

class SDKCallback;

/// The proxy through which the platform asks the game for data, handed over with
/// "initAPI": "getUserData" (always "": nothing sets `callback`) and
/// "GetActivityNeedDataJson" (the best score, the user data and the level reached, asked of
/// the facade's callback). Main thread only.
class SDKGetterInf : public engine::HostProxy {
public:
    /// `interfaceName` is the platform interface it stands for (a setting).
    explicit SDKGetterInf(std::string interfaceName);

    [[nodiscard]] std::string InterfaceName() const override { return interfaceName_; }
    std::string Invoke(std::string_view method) override;

    [[nodiscard]] std::string getUserData();
    /// {"score": int, "dropCount": text, "level": int}.
    [[nodiscard]] std::string GetActivityNeedDataJson();

    std::shared_ptr<SDKCallback> callback;  ///< never set

private:
    std::string interfaceName_;
};

}  // namespace bulwark::sdk
