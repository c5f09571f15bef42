#pragma once
// The ad targets' platform: every network supported, every call accepted and forgotten, the
// configuration request kept for the target to answer. It stands where the phone's ad SDKs are.
#include "admodule/IPlat.h"

#include <functional>
#include <string>
#include <vector>

namespace fuzz {

class AdPlatform : public bulwark::ads::IPlat {
public:
    bool HasAdType(const std::string&, bulwark::ads::AdType) override { return true; }
    void ShowAd(int, bulwark::ads::AdType, const bulwark::ads::AdDetail&) override {}
    void GetAdConfig(std::function<void(const std::string&)> callback) override { pendingConfig = std::move(callback); }
    std::string GetDefaultAdConfig() override { return defaultConfig; }
    void LoadAd(bulwark::ads::AdType, const std::vector<bulwark::ads::AdDetailPtr>& items) override { loaded += items.size(); }
    int GetBannerHeight() override { return 0; }
    bool IsBannerShown() override { return false; }
    void HideBanner() override {}
    void CloseFloatIcon() override {}
    void setEventObjName(const std::string&) override {}
    void SendQVLog(const std::string&, bulwark::ads::AdType, int, const std::string&, const std::string&) override {}
    void SendFirebaseLog(const std::string&, const std::string&) override {}
    void SendFacebookLog(const std::string&, const std::string&) override {}
    bool CheckIsVIP() override { return false; }
    void log(const std::string&) override {}
    bool IsReachable() const override { return true; }

    std::function<void(const std::string&)> pendingConfig;
    std::string defaultConfig;
    std::size_t loaded = 0;
};

}  // namespace fuzz
