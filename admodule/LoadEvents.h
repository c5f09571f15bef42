#pragma once
#include "admodule/EventData.h"
#include "engine/core/Component.h"
#include "engine/platform/HostBridge.h"

#include <string>
#include <string_view>

namespace bulwark::ads {

/// The receiver of the platform's ad events, on the persistent object "__dynamic_event__".
/// Each of the six messages raises one of the module's four events (`AdModuleState`).
/// An unknown message, an event without its echo object or one for a unit that is not
/// configured leaves one warning line; such events still reach the subscribers, which find
/// no unit and change nothing.
class LoadEvents : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "__dynamic_event__";

    /// Makes the persistent receiver object (once); null outside an engine.
    static LoadEvents* Create();
    /// Decodes an event text; never throws.
    [[nodiscard]] static EventData parse(const std::string& text);

    void HandleMessage(std::string_view method, const std::string& text);
    void OnDestroy() override;
    /// The pools: units in order with their state, failures and plays / limit.
    void Describe(nlohmann::json& out) const override;

    void onLoadSuccess(const std::string& text);
    void onLoadFail(const std::string& text);
    void onStartShow(const std::string& text);
    void onClose(const std::string& text);
    void onPlaySuccess(const std::string& text);
    void onPlayFail(const std::string& text);

private:
    EventData Decode(std::string_view method, const std::string& text) const;
    engine::HostBridge::Receiver receiver_;
};

}  // namespace bulwark::ads
