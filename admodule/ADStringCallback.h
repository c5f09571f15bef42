#pragma once
#include "engine/core/Component.h"
#include "engine/platform/HostBridge.h"

#include <functional>
#include <string>

namespace bulwark::ads {

/// A one-shot text receiver: a persistent scene object named tag + "_Result_Callback_" +
/// ticks, answering the platform's "OnResult" message once, then ending with its object
/// (a second answer to the same name finds nobody).
class ADStringCallback : public engine::Behaviour {
public:
    /// Makes the receiver; null outside an engine.
    static ADStringCallback* newInstance(const std::string& tag, std::function<void(const std::string&)> callback);

    void OnResult(const std::string& data);
    void OnDestroy() override;
    [[nodiscard]] std::string GetObjectName() const;

    std::function<void(const std::string&)> callback;
    bool autoDestroy = true;

private:
    engine::HostBridge::Receiver receiver_;
};

}  // namespace bulwark::ads
