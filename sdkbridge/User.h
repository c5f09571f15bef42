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
    void getCDKey(const std::string& cdkey);
    void getAdPage();
    /// The mail list as the platform's text.
    void getMailList(StringCallback callback);
    [[nodiscard]] std::string getHelp();
    [[nodiscard]] std::string getAbout();
    void jumpToFBPage(const std::string& url);
    void sendGameRequest(const std::string& message, std::function<void(int)> callback);
    void shareFackbook(BoolCallback result, const std::string& imagePath);
    void showActivityDialog();
    void sendJoinGroupPageShow();
    [[nodiscard]] bool isInstallFB();
    void uploadRankScore(int score, StringCallback callback);
    void getRankData(StringCallback callback);
    void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas);
    void sendFBEvent(const std::string& eventName, double value);
    void requestPermission(const std::string& name);
    [[nodiscard]] bool getActivityPage();
    /// No local notifications exist: nothing is scheduled and `callback` is not called.
    void sendPushAtTime(const std::string& title, const std::string& message, std::int64_t epochSeconds, std::function<void(int)> callback) {}
    void delPush(const std::string& ids, std::function<void(int)> callback) {}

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
