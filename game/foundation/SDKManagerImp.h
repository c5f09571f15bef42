#pragma once
#include "sdkbridge/SDKCallback.h"

namespace bulwark {

/// The game's answers to the bridge's questions: nothing to do for mail, UI modes, pages,
/// server data or tips; user data "1", best score 1, and the league as the level in play
/// (50 as the level reached).
class SDKManagerImp : public sdk::SDKCallback {
public:
    void OnMailCountChanged(int count) override {}
    void UseUIMode(int modeId) override {}
    void OnGotServerData(const std::string& data, const sdk::ORewardList& items) override {}
    [[nodiscard]] std::string GetUserData() override { return "1"; }
    void JumpPage(const std::string& data) override {}
    [[nodiscard]] int GetMaxScore() override { return 1; }
    /// 50 when `isMax`; otherwise the stored league.
    [[nodiscard]] int GetGameLevel(bool isMax) override;
    void ShowTips(const std::string& tip) override {}
};

}  // namespace bulwark
