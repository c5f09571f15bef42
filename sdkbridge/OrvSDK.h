#pragma once
#include "sdkbridge/GameShowData.h"
#include "sdkbridge/ORewardItem.h"
#include "sdkbridge/SdkTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <string>

namespace bulwark::sdk {

class SDKCallback;
class User;

/// The bridge's version record (nothing reads it).
struct OrvSDK_Version {
    static constexpr int version = 71;
    static constexpr const char* channel = "GP";
    static constexpr const char* desc = "所有平台广告入口， GP的所有功能集合";
    static constexpr int vexVersion = 2;
};

/// The publisher SDK bridge's one entry for the game. Every operation runs on the main
/// thread, returns at once and tolerates a missing section (before `Init`, or outside an
/// engine) with a fixed fallback; answers that depend on the platform come later through
/// the callback given, on the main thread.
class OrvSDK {
public:
    OrvSDK() = delete;

    /// Starts the bridge once per process: keeps `callback` (a logging default when null),
    /// stamps the first-open day, builds and starts the user, analytics, log and ad
    /// sections. Later calls only log.
    static void Init(std::shared_ptr<SDKCallback> callback);
    /// Whether `Init` has run in this process.
    [[nodiscard]] static bool IsInitialised();
    /// The game's callback kept by `Init` (null before it).
    [[nodiscard]] static SDKCallback* GetInf();

    /// The ad of `position` (negative: rewarded video); `callback` gets (ok, kind, code, 0)
    /// once when the ad closed or was refused. Without an ad section it answers
    /// (false, kind, 7, 0) at once.
    static void ShowAdAndVideo(int position, AdResultCallback callback);
    /// A banner at the bottom (or top); `callback` gets whether it showed (false at once
    /// without an ad section).
    static void ShowBanner(int position, bool bottom, BoolCallback callback);
    static void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback);
    static void HideBanner();
    [[nodiscard]] static bool HasBannerShow();
    [[nodiscard]] static int GetBannerHeight();
    /// Whether an ad is on screen now (its start reported, its close not yet).
    [[nodiscard]] static bool IsAdOnScreen();
    static void SetIsVIP(bool isVIP);
    static void ShowBanner(int position, BoolCallback callback);
    /// The float icon of a placement, the offsets passed on as decimal texts.
    static void ShowFloatIcon(int position, int offsetX, int offsetY, AdResultCallback callback);
    static void closeFloatIcon();
    /// Always true.
    [[nodiscard]] static bool hasAdType(PushType type);
    [[nodiscard]] static bool canPlayToday(int pos, PushType type);
    static void checkIsVideoReady(BoolCallback callback);
    static void checkIsScreenAdReady(int position, BoolCallback callback);
    [[nodiscard]] static bool checkCanDisplayVideoEnter(int position);
    /// The video positions the ad module may show now (integers of its JSON array, in order).
    [[nodiscard]] static std::vector<int> getVideoDisplayPosInfo();
    static void ShowNative(int position, int xOfLeft, int yOfBottom, int sizeOfHeight, BoolCallback callback, int bgColor);
    static void ShowNativeHorizontalCenter(int position, int yOfBottom, int sizeOfHeight, BoolCallback callback, int bgColor);
    static void ShowNative2(int position, int x, int y, int width, int height, BoolCallback callback, int bgColor);
    static void HideNative();
    [[nodiscard]] static bool canShowMoreGame();
    static void startMoreGame();
    static void GetGamePromotionData(bool isOnlyForOne, int position, GameShowCallback callback);
    static void SendGamePromotionLog(int position, int adId);
    static void CallPushEvent(const GameShowData& item, int position);

    static void SendGameOverLog(bool isWin, int revieveCount, float distance, float score, int gameTimeSeconds, int coinCollection);
    static void SendConsumeLog(bool isBuyItem, int costCount, int coinOrDiamondId, int itemIdFor, int consumePath);
    static void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
    static void SendStartGameLog();
    static void SendStreamEvent(const std::string& eventName, const std::string& param, bool newUserEvent);
    static void SendStreamEventJson(const std::string& eventName, const std::string& json, bool newUserEvent);
    static void SendGPLog(const std::string& category, const std::string& action, const std::string& label);

    /// The remote value of `key` when the platform has a non-empty one, else the value the
    /// server pushed with its pack list, else `defaultVal`.
    [[nodiscard]] static std::string GetServerParamS(const std::string& key, const std::string& defaultVal);
    /// As GetServerParamS, parsed: an integer > 0 is true, <= 0 false, anything else the default.
    [[nodiscard]] static bool GetServerParamB(const std::string& key, bool defaultVal);
    [[nodiscard]] static int GetServerParamI(const std::string& key, int defaultVal);
    [[nodiscard]] static float GetServerParamF(const std::string& key, float defaultVal);
    [[nodiscard]] static bool hasRemoteConfig(const std::string& key);
    [[nodiscard]] static std::string getRemoteStringParam(const std::string& key, const std::string& defaultVal);
    [[nodiscard]] static bool getRemoteBooleanParam(const std::string& key, bool defaultVal);
    [[nodiscard]] static std::int64_t getRemoteLongParam(const std::string& key, std::int64_t defaultVal);
    /// A remote number that is not finite gives `defaultVal` (with a log line).
    [[nodiscard]] static double getRemoteDoubleParam(const std::string& key, double defaultVal);

    // Ranking, sharing, requests and platform events.
    static void uploadRankScore(int score, StringCallback callback);
    static void getRankData(StringCallback callback);
    static void ShareFacebook(BoolCallback callback, const std::string& imagePath);
    static void ShareFacebookDynmic(BoolCallback callback);
    static void jumpToFBPage(const std::string& url);
    static void sendGameRequest(const std::string& message, std::function<void(int)> callback);
    [[nodiscard]] static bool isInstallFB();
    static void sendJoinGroupPageShowLog();
    static void showComplaintDialog();
    static void sendFBEvent(const std::string& name);
    static void sendFBEvent(const std::string& name, const std::map<std::string, std::string>& datas);
    static void sendFBEvent(const std::string& name, double value);
    static void sendCompleLevelEvent(int level);
    static void sendCompletedTutorialEvent();
    static void showTestToast(const std::string& message);
    static void requestPermission(const std::string& name);
    [[nodiscard]] static bool getActivityPage();
    /// Local pushes: none exist, so nothing is scheduled; without a user section the
    /// callback hears 0 at once.
    static void sendPushDelay(const std::string& title, const std::string& message, std::int64_t delayInSeconds, std::function<void(int)> callback);
    static void sendPushAtTime(const std::string& title, const std::string& message, std::int64_t epochSeconds, std::function<void(int)> callback);
    static void delPush(int id, std::function<void(int)> callback);
    static void delPush(const std::vector<int>& ids, std::function<void(int)> callback);
    /// Shows `tips` in the platform's dialog when the storage permission was refused and
    /// `testRes` (a built-in resource) cannot be loaded.
    static void checkObbStoragePermission(const std::string& testRes, const std::string& tips);

    /// Opens the game's store page.
    static void jumpToGP();
    /// Asks the platform to quit the game.
    static void ExitGame();
    static void showToast(const std::string& message);
    [[nodiscard]] static std::string getCountryCode();
    /// Whether today is the day of the first start.
    [[nodiscard]] static bool isFirstOpenDay();
    [[nodiscard]] static QPlatType SDKPlat();

    /// The user-services section (null outside an engine).
    [[nodiscard]] static User* user();

    /// Runs `handler` with every pack-list message from the platform; the id removes it.
    static int AddGotPackageListDataHandler(std::function<void(const std::string&)> handler);
    static void RemoveGotPackageListDataHandler(int id);
    /// Runs `handler` when the platform reports a refused storage permission (at once when
    /// one was reported before anybody listened); the id removes it.
    static int AddRefuseStoragePermissionHandler(std::function<void()> handler);
    static void RemoveRefuseStoragePermissionHandler(int id);
    /// What the platform reports when the storage permission is refused.
    static void RaiseRefuseStoragePermission();

    /// Today's date as the first-open stamp writes it ("2024_3_7").
    [[nodiscard]] static std::string TodayStamp();

private:
    static void tryInit();
};

}  // namespace bulwark::sdk
