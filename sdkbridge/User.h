#pragma once
#include "engine/core/Object.h"
#include "sdkbridge/ORewardItem.h"
#include "sdkbridge/SdkTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace bulwark::sdk {

class SDKCallbackInf;

/// The facade's user-services section: forwards to the implementation `OrvControl` chooses
/// at every call (none outside an engine: then every call answers its fallback).
class User {
public:
    /// Makes the persistent receiver "JavaCallback11" and starts the implementation with it.
    void Init();

    [[nodiscard]] std::string getNickName();
    [[nodiscard]] std::string getChannelId();
    /// Sends a profile update; `callback` gets (ok, answer) when the platform answers.
    void updateUserInfo(const std::string& nickname, const std::string& phone, std::function<void(bool, const std::string&)> callback);
    [[nodiscard]] std::string getUid();
    /// Redeems a gift code; the answer comes later through `callback`.
    void getCDKey(const std::string& cdkey, CDKeyCallback callback);
    void showMailDialog();
    [[nodiscard]] int getNeverReadMailNum();
    void jumpToGP();
    void exitGame();
    void sendFBEvent(const std::string& eventName);
    void showToast(const std::string& msg);
    void showTestToast(const std::string& msg);
    void showTipsDialog(const std::string& msg);

    /// Whether the platform has a non-empty remote string for `key`.
    [[nodiscard]] bool hasRemoteParam(const std::string& key);
    [[nodiscard]] std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal);
    [[nodiscard]] bool getRemoteBooleanParam(const std::string& key, bool defaultVal);
    [[nodiscard]] std::int64_t getRemoteLongParam(const std::string& key, std::int64_t defaultVal);
    /// As the others, except that the editor answers the default at once.
    [[nodiscard]] double getRemoteDoubleParam(const std::string& key, double defaultVal);
    [[nodiscard]] std::string getCountryCode();

    /// The receiver made by `Init` (null before it, or once it is gone).
    [[nodiscard]] SDKCallbackInf* getInf() const;

    engine::Handle<SDKCallbackInf> callback;
};

}  // namespace bulwark::sdk
