#pragma once
#include "admodule/IPlat.h"

#include "engine/platform/HostBridge.h"

namespace bulwark::ads {

/// The phone's platform: static calls on the ad bridge class (its qualified name is the
/// setting `KAdsAPI::SetAdClassPath`) through the engine's host bridge. Without the class
/// every operation answers false, 0 or "" and sends nothing.
class PlatGP : public IPlat {
public:
    explicit PlatGP(std::string classPath) : classPath_(std::move(classPath)) {}

    bool HasAdType(const std::string& platName, AdType type) override;
    void ShowAd(int position, AdType type, const AdDetail& item) override;
    void GetAdConfig(std::function<void(const std::string&)> callback) override;
    std::string GetDefaultAdConfig() override;
    void LoadAd(AdType poolType, const std::vector<AdDetailPtr>& items) override;
    int GetBannerHeight() override;
    bool IsBannerShown() override;
    void HideBanner() override;
    void CloseFloatIcon() override;
    void setEventObjName(const std::string& name) override;
    void SendQVLog(const std::string& plat, AdType type, int position, const std::string& message,
                   const std::string& unit) override;
    void SendFirebaseLog(const std::string& category, const std::string& action) override;
    void SendFacebookLog(const std::string& eventName, const std::string& data) override;
    bool CheckIsVIP() override;
    void log(const std::string& message) override;
    bool IsReachable() const override;

    [[nodiscard]] const std::string& GetClassPath() const noexcept { return classPath_; }

private:
    engine::HostValue Call(std::string_view method, const std::vector<engine::HostArg>& args = {});
    std::string classPath_;
};

}  // namespace bulwark::ads
