#pragma once
#include "admodule/AdDetail.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace bulwark::ads {

/// The module's boundary to the platform's ad bridge: what to load and show, and the
/// bridge's logs and analytics. Answers of a bridge that cannot be reached are false, 0 or "".
class IPlat {
public:
    virtual ~IPlat() = default;
    [[nodiscard]] virtual bool HasAdType(const std::string& platName, AdType type) = 0;
    virtual void ShowAd(int position, AdType type, const AdDetail& item) = 0;
    /// The configuration text arrives later through `callback`, on the main thread.
    virtual void GetAdConfig(std::function<void(const std::string&)> callback) = 0;
    [[nodiscard]] virtual std::string GetDefaultAdConfig() = 0;
    virtual void LoadAd(AdType poolType, const std::vector<AdDetailPtr>& items) = 0;
    [[nodiscard]] virtual int GetBannerHeight() = 0;
    [[nodiscard]] virtual bool IsBannerShown() = 0;
    virtual void HideBanner() = 0;
    virtual void CloseFloatIcon() = 0;
    virtual void setEventObjName(const std::string& name) = 0;
    virtual void SendQVLog(const std::string& plat, AdType type, int position, const std::string& message,
                           const std::string& unit) = 0;
    virtual void SendFirebaseLog(const std::string& category, const std::string& action) = 0;
    virtual void SendFacebookLog(const std::string& eventName, const std::string& data) = 0;
    [[nodiscard]] virtual bool CheckIsVIP() = 0;
    virtual void log(const std::string& message) = 0;
    /// Whether the bridge is there now (an ad on screen counts only while it is).
    [[nodiscard]] virtual bool IsReachable() const { return false; }

    /// The unit JSON that travels with "ShowAd" and "LoadAd" (members in the bridge's order).
    [[nodiscard]] static nlohmann::ordered_json ToJson(AdType poolType, const AdDetail& detail);
};

}  // namespace bulwark::ads
