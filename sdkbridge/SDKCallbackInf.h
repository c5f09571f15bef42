#pragma once
#include "engine/core/Component.h"
#include "engine/platform/HostBridge.h"

#include <memory>
#include <string>

namespace bulwark::sdk {

class SDKCallback;

/// The persistent receiver "JavaCallback11": turns the platform's own messages (rewards,
/// consumed items, mail count, UI mode, pages, gift codes, server parameters) into calls on
/// the game's `SDKCallback` or into the facade's server data. A malformed message is
/// dropped with one log line naming the receiver, the message and the reason.
class SDKCallbackInf : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "JavaCallback11";

    void Awake() override;
    void OnDestroy() override;

    /// Routes one message by its method name; unknown names are logged and dropped.
    void HandleMessage(std::string_view method, const std::string& text);

    void onMailCountChanged(const std::string& text);
    void UseUIMode(const std::string& text);
    void jumpPage(const std::string& text);
    /// A JSON `{"status", "data": ["t_i_c", ...]}`: the items reach `OnGotServerData`.
    /// `via` names the receiver the message came to (for the line of a dropped message).
    void giveUserReward(const std::string& data, std::string_view via = kObjectName);
    /// "itemId_count": one consumed item reaches `OnGotServerData`.
    void reduceUserItems(const std::string& items, std::string_view via = kObjectName);
    void onGotCDKey(const std::string& data);
    /// Server parameters: "param" entries go into the facade's server data.
    void onGotPackListData(const std::string& data);
    void commonMethod(const std::string& data);

    /// The game's callback, set when the account implementation starts (empty in the editor).
    std::shared_ptr<SDKCallback> callback;

private:
    engine::HostBridge::Receiver receiver_;
};

}  // namespace bulwark::sdk
