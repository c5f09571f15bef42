#pragma once
#include "sdkbridge/ORewardItem.h"
#include "sdkbridge/SdkTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace bulwark::sdk {

class SDKCallbackInf;

/// User services of one platform: identity, mail, gift codes, ranking, remote parameters,
/// sharing, events, toasts, the store page and quitting. The editor and the Android
/// variants implement it; the user section asks `OrvControl` for the one in force.
class IUser {
public:
    using UpdateCallback = std::function<void(bool ok, const std::string& answer)>;

    virtual ~IUser() = default;

    /// Starts the platform side; `inf` is the persistent receiver of its messages.
    virtual void doInit(SDKCallbackInf& inf) = 0;
    [[nodiscard]] virtual std::string getNickName() = 0;
    [[nodiscard]] virtual std::string getChannelId() = 0;
    /// Sends a profile update; the answer reaches `mUpdateNicknameCallback`.
    virtual void updateUserInfo(const std::string& nickname, const std::string& phone) = 0;
    [[nodiscard]] virtual std::string getUid() = 0;
    virtual void getCDKey(const std::string& cdkey) = 0;
    /// Redeems a gift code; `callback` gets the answer later (or never without a platform).
    virtual void getCDKey(const std::string& cdkey, CDKeyCallback callback) = 0;
    virtual void getAdPage() = 0;
    virtual void showMailDialog() = 0;
    [[nodiscard]] virtual int getNeverReadMailNum() = 0;
    virtual void getMailList(StringCallback callback) = 0;
    [[nodiscard]] virtual std::string getHelp() = 0;
    [[nodiscard]] virtual std::string getAbout() = 0;
    virtual void jumpToFBPage(const std::string& url) = 0;
    virtual void sendGameRequest(const std::string& message, std::function<void(int)> callback) = 0;
    virtual void shareFackbook(BoolCallback result, const std::string& imagePath) = 0;
    virtual void showActivityDialog() = 0;
    /// Opens the game's store page.
    virtual void jumpToGP() = 0;
    virtual void sendJoinGroupPageShow() = 0;
    [[nodiscard]] virtual bool isInstallFB() = 0;
    /// Asks the platform to quit the game.
    virtual void exitGame() = 0;
    virtual void uploadRankScore(int score, StringCallback callback) = 0;
    virtual void getRankData(StringCallback callback) = 0;
    [[nodiscard]] virtual std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal) = 0;
    [[nodiscard]] virtual bool getRemoteBooleanParam(const std::string& key, bool defaultVal) = 0;
    [[nodiscard]] virtual std::int64_t getRemoteLongParam(const std::string& key, std::int64_t defaultVal) = 0;
    [[nodiscard]] virtual double getRemoteDoubleParam(const std::string& key, double defaultVal) = 0;
    virtual void sendFBEvent(const std::string& eventName) = 0;
    virtual void sendFBEvent(const std::string& eventName, const std::map<std::string, std::string>& datas) = 0;
    virtual void sendFBEvent(const std::string& eventName, double value) = 0;
    [[nodiscard]] virtual std::string getCountry() = 0;
    virtual void showToast(const std::string& msg) {}
    virtual void showTestToast(const std::string& message) {}
    virtual void showTipsDialog(const std::string& msg) {}
    virtual void requestPermission(const std::string& name) {}
    [[nodiscard]] virtual bool getActivityPage() { return false; }

    /// The answer to `updateUserInfo`: empty = success; an object's "status" 1 = success;
    /// anything that is not a JSON object gives no answer at all.
    void updateUserInfoResultCallback(const std::string& answer);
    /// Hands a gift-code answer to `callback`: the answer text and its rewards, or
    /// (nothing, nothing) when the answer is empty, not an object, status 0 or without data.
    static void callCDKeyCallback(const std::string& answer, const CDKeyCallback& callback);
    /// The stock line for an operation a platform lacks.
    static void printNotImpl(const std::string& method);

    UpdateCallback mUpdateNicknameCallback;
};

}  // namespace bulwark::sdk
