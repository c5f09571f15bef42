/*
 * Answers each call it overrides with a fixed value or nothing at all, and keeps no state, so call
 * order does not matter.
 */
#pragma once
#include "admodule/IPlat.h"

namespace bulwark::ads {

/// The editor's platform: no ads, no configuration, silent logs.
class PlatEmpty : public IPlat {
public:
    bool HasAdType(const std::string&, AdType) override { return false; }
    void ShowAd(int, AdType, const AdDetail&) override {}
    // The callback is dropped without being invoked, so code that continues only inside it never
    // runs here.
    void GetAdConfig(std::function<void(const std::string&)>) override {}
    std::string GetDefaultAdConfig() override { return ""; }
    // Starts nothing and reports neither success nor failure; the units are left unchanged.
    void LoadAd(AdType, const std::vector<AdDetailPtr>&) override {}
    // Zero agrees with `IsBannerShown` being false.
    int GetBannerHeight() override { return 0; }
    bool IsBannerShown() override { return false; }
    void HideBanner() override {}
    void CloseFloatIcon() override {}
    void setEventObjName(const std::string&) override {}
    void SendQVLog(const std::string&, AdType, int, const std::string&, const std::string&) override {}
    void SendFirebaseLog(const std::string&, const std::string&) override {}
    void SendFacebookLog(const std::string&, const std::string&) override {}
    bool CheckIsVIP() override { return false; }
    void log(const std::string&) override {}
};

}  // namespace bulwark::ads
