#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/SdkTypes.h"

#include <string>

namespace bulwark::sdk {

class SDKCallbackInf;

/// The second persistent receiver, "SDKLinkUI" (made on a device only): rewards and
/// consumed items passed on to "JavaCallback11", the unread mail count, the rank answers,
/// a refused storage permission, and the profile-update answers ("OnResult") for every
/// `OnStringResult` attached to its object. Unknown messages are dropped with a log line.
class SDKLinkUI : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "SDKLinkUI";

    /// A new persistent "SDKLinkUI" object with the receiver.
    static SDKLinkUI* Create();
    /// The receiver made before, or null.
    [[nodiscard]] static SDKLinkUI* Find();
    /// The receiver (found among the objects when not yet known); null when none exists.
    [[nodiscard]] static SDKLinkUI* Instance();

    void Awake() override;
    void OnDestroy() override;
    void HandleMessage(std::string_view method, const std::string& text);

    void giveUserReward(const std::string& text);
    void AddItem(const std::string& text);
    void reduceUserItems(const std::string& text);
    void getNeverReadMailNum();
    void OnUploadRankScoreResultReceiver(const std::string& text);
    void OnGetRankDataResultReceiver(const std::string& text);
    void RefuseStoragePermission(const std::string& text);
    /// The answer reaches every `OnStringResult` on this object; each removes only itself.
    void OnResult(const std::string& text);

    StringCallback uploadRankCB;
    StringCallback getRanksDataCB;

private:
    [[nodiscard]] SDKCallbackInf* Inf();

    engine::Handle<SDKCallbackInf> _inf;
    engine::HostBridge::Receiver receiver_;
};

}  // namespace bulwark::sdk
