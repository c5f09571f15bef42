#pragma once
#include "sdkbridge/SDKCallback.h"

namespace bulwark::sdk {

/// Stands in when the game gives `OrvSDK::Init` no callback: logs what it hears, answers 1.
class DefaultSDKCallback : public SDKCallback {
public:
    void OnMailCountChanged(int count) override;
    void UseUIMode(int modeId) override;
    void OnGotServerData(const std::string& data, const ORewardList& items) override;
    [[nodiscard]] std::string GetUserData() override { return ""; }
    void JumpPage(const std::string& data) override;
    [[nodiscard]] int GetMaxScore() override { return 1; }
    [[nodiscard]] int GetGameLevel(bool isMax) override { return 1; }
    void ShowTips(const std::string& tip) override;
};

}  // namespace bulwark::sdk
