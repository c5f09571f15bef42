/*
 * Lets the game's account, mail, rank, sharing and remote-value code run with no platform behind
 * it. Getters return constants, actions that would open something do nothing, and requests with a
 * callback are answered in User_Editor.cpp before they return. Only the profile update leaves the
 * class, by way of TestHelper. No fields are held, so calls may come in any order.
 */
#pragma once
#include "sdkbridge/IUser.h"

namespace bulwark::sdk {

/// User services without a platform: fixed test values, callbacks answered at once.
class User_Editor : public IUser {
public:
    // `inf` is neither stored nor called, so no callback can be expected through it.
    void doInit(SDKCallbackInf& inf) override {}
    [[nodiscard]] std::string getNickName() override { return "pc"; }
    [[nodiscard]] std::string getChannelId() override { return "9999999"; }
    /// Hands the update to the test server hook, when one is installed (else no answer).
    void updateUserInfo(const std::string& nickname, const std::string& phone) override;
    [[nodiscard]] std::string getUid() override { return "123456789"; }
    // Gives no answer at all; a caller that needs one must use the overload with a callback.
    void getCDKey(const std::string& cdkey) override {}
    /// Calls back at once with (empty text, no list).
    void getCDKey(const std::string& cdkey, CDKeyCallback callback) override;
    void getAdPage() override {}
    void showMailDialog() override {}
    // Constant, so reading mail or fetching the list never brings the count down.
    [[nodiscard]] int getNeverReadMailNum() override { return 1; }
    void getMailList(StringCallback callback) override;
    [[nodiscard]] std::string getHelp() override { return "help_pc"; }
    [[nodiscard]] std::string getAbout() override { return "about_pc"; }
    void jumpToFBPage(const std::string& url) override {}
    void sendGameRequest(const std::string& message, std::function<void(int)> callback) override;
    void shareFackbook(BoolCallback result, const std::string& imagePath) override;
    void showActivityDialog() override {}
    void jumpToGP() override {}
    void sendJoinGroupPageShow() override {}
    [[nodiscard]] bool isInstallFB() override { return true; }
    // Returns to the caller, so code after it still runs.
    void exitGame() override {}
    void uploadRankScore(int score, StringCallback callback) override;
    void getRankData(StringCallback callback) override;
    // The four remote getters ignore the key and hand back the caller's default, so the values
    // written at the call sites decide how the game behaves here.
    [[nodiscard]] std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal) override { return defaultVal; }
    [[nodiscard]] bool getRemoteBooleanParam(const std::string& key, bool defaultVal) override { return defaultVal; }
    [[nodiscard]] std::int64_t getRemoteLongParam(const std::string& key, std::int64_t defaultVal) override { return defaultVal; }
    [[nodiscard]] double getRemoteDoubleParam(const std::string& key, double defaultVal) override { return defaultVal; }
    void sendFBEvent(const std::string& eventName) override {}
    void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) override {}
    void sendFBEvent(const std::string& eventName, double value) override {}
    [[nodiscard]] std::string getCountry() override { return "CN"; }

    /// The platform name the test server hears ("GP").
    [[nodiscard]] static std::string PLAT();
};

}  // namespace bulwark::sdk
