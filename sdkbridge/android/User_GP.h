#pragma once
#include "engine/core/Object.h"
#include "engine/platform/HostBridge.h"
#include "sdkbridge/IUser.h"
#include "sdkbridge/android/HostClass.h"

#include <map>
#include <string>

namespace bulwark::sdk {

/// User services on the phone: each call is one static call on the platform's account
/// class; answers that come later arrive as messages to short-lived receivers. Before
/// `doInit` attaches the class every call answers its no-class value.
class User_GP : public IUser {
public:
    /// Attaches the account class and starts it ("initAPI").
    void doInit(SDKCallbackInf& inf) override;
    [[nodiscard]] std::string getNickName() override;
    [[nodiscard]] std::string getChannelId() override;
    /// "updateUserInfo"(phone, nickname, "OnResult"); the answer comes to "SDKLinkUI".
    void updateUserInfo(const std::string& nickname, const std::string& phone) override;
    [[nodiscard]] std::string getUid() override;
    void getCDKey(const std::string& cdkey) override;
    /// "getCDKeyWithCallback" with a receiver "SDK_CDKEY_RESULT__" + ticks that answers once.
    void getCDKey(const std::string& cdkey, CDKeyCallback callback) override;
    void getAdPage() override;
    void showMailDialog() override;
    [[nodiscard]] int getNeverReadMailNum() override;
    void getMailList(StringCallback callback) override;
    [[nodiscard]] std::string getHelp() override;
    [[nodiscard]] std::string getAbout() override;
    void jumpToFBPage(const std::string& url) override;
    void sendGameRequest(const std::string& message, std::function<void(int)> callback) override;
    void shareFackbook(BoolCallback result, const std::string& imagePath) override;
    void showActivityDialog() override;
    void jumpToGP() override;
    void sendJoinGroupPageShow() override;
    [[nodiscard]] bool isInstallFB() override;
    void exitGame() override;
    void uploadRankScore(int score, StringCallback callback) override;
    void getRankData(StringCallback callback) override;
    [[nodiscard]] std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal) override;
    [[nodiscard]] bool getRemoteBooleanParam(const std::string& key, bool defaultVal) override;
    [[nodiscard]] std::int64_t getRemoteLongParam(const std::string& key, std::int64_t defaultVal) override;
    [[nodiscard]] double getRemoteDoubleParam(const std::string& key, double defaultVal) override;
    void sendFBEvent(const std::string& eventName) override;
    void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) override;
    void sendFBEvent(const std::string& eventName, double value) override;
    [[nodiscard]] std::string getCountry() override;
    void showToast(const std::string& msg) override;
    void showTestToast(const std::string& message) override;
    void showTipsDialog(const std::string& msg) override;
    void requestPermission(const std::string& name) override;
    [[nodiscard]] bool getActivityPage() override;

private:
    HostClass mJava;
    engine::Handle<SDKCallbackInf> callback;
};

}  // namespace bulwark::sdk
