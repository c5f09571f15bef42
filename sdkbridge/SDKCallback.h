#pragma once
#include "sdkbridge/ORewardItem.h"

#include <string>

namespace bulwark::sdk {

/// How the bridge notifies and questions the game. The game hands one to `OrvSDK::Init`;
/// the bridge keeps it for the rest of the process.
class SDKCallback {
public:
    virtual ~SDKCallback() = default;
    /// The platform's unread mail count changed.
    virtual void OnMailCountChanged(int count) = 0;
    /// The platform asks for a UI mode.
    virtual void UseUIMode(int modeId) = 0;
    /// The server granted or took items.
    virtual void OnGotServerData(const std::string& data, const ORewardList& items) = 0;
    /// Free-form user data for the platform ("dropCount").
    [[nodiscard]] virtual std::string GetUserData() = 0;
    /// The platform asks the game to open a page.
    virtual void JumpPage(const std::string& data) = 0;
    /// The best score for the platform's activity data.
    [[nodiscard]] virtual int GetMaxScore() = 0;
    /// The level reached (`isMax`) or the level in play, for logs and activity data.
    [[nodiscard]] virtual int GetGameLevel(bool isMax) = 0;
    /// A tip the platform wants shown ("Invalid Code").
    virtual void ShowTips(const std::string& tip) = 0;
};

}  // namespace bulwark::sdk
