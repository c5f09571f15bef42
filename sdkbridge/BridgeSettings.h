#pragma once
#include <string>

namespace bulwark::sdk {

/// Where the bridge finds the platform's classes. The package path is a setting (the
/// platform build decides it); the class names under it are the publisher's.
struct BridgeSettings {
    std::string packagePath = "com.orv.sdk";  ///< Java package of the publisher's classes
    std::string accountClass = "OrvAccount";  ///< user services
    std::string analyticsClass = "OrvAnalytics";
    std::string logClass = "OrvLog";          ///< structured logs
    std::string adClass = "OrvAds";           ///< the platform ad layer
    std::string olderAdClass = "OrvPush";     ///< the older ad class (only its no-ops are used)
    std::string dataGetterInterface = "OrvDataGetter";  ///< the interface the data-getter proxy stands for

    /// The qualified name of `className` ("com.orv.sdk.OrvAds").
    [[nodiscard]] std::string Qualified(const std::string& className) const {
        return packagePath.empty() ? className : packagePath + "." + className;
    }
};

}  // namespace bulwark::sdk
