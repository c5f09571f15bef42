#pragma once
#include "engine/core/Component.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/SdkTypes.h"

#include <string>

namespace bulwark::sdk {

/// A short-lived receiver of one text answer ("OnResult"). It lives on an object kept across
/// scene loads, so that an answer after a scene change still finds it, and hands the first
/// answer to its callback; then it removes itself (only itself on the persistent
/// "SDKLinkUI" object, which routes messages to it, else its whole object), so a second
/// answer finds nothing.
class OnStringResult : public engine::Behaviour {
public:
    /// A new persistent object `name` carrying a receiver with `callback`.
    static OnStringResult* Create(const std::string& name, StringCallback callback);
    /// A receiver attached to an existing object (the "SDKLinkUI" object routes to it).
    static OnStringResult* Attach(engine::GameObject& object, StringCallback callback);

    void Awake() override;
    void OnDestroy() override;

    /// The answer: to the callback, then the receiver ends (when `autoDestroy`).
    void OnResult(const std::string& text);

    StringCallback callback;
    bool autoDestroy = true;

private:
    engine::HostBridge::Receiver receiver_;
    bool answered_ = false;
};

/// A short-lived receiver of a share's answer: an integer text, 1 meaning shared.
class OnShareResult : public engine::Behaviour {
public:
    static OnShareResult* Create(const std::string& name, BoolCallback callback);

    void Awake() override;
    void OnDestroy() override;
    /// The answer: true for "1", false for anything else; then its object goes.
    void OnResult(const std::string& text);

    BoolCallback callback;

private:
    engine::HostBridge::Receiver receiver_;
    bool answered_ = false;
};

}  // namespace bulwark::sdk
