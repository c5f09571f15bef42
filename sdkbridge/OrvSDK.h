#pragma once
#include "sdkbridge/ORewardItem.h"
#include "sdkbridge/SdkTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace bulwark::sdk {

class SDKCallback;
class User;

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

    /// Runs `handler` with every pack-list message from the platform.
    static void AddGotPackageListDataHandler(std::function<void(const std::string&)> handler);
    /// Runs `handler` when the platform reports a refused storage permission (at once when
    /// one was reported before anybody listened).
    static void AddRefuseStoragePermissionHandler(std::function<void()> handler);
    /// What the platform reports when the storage permission is refused.
    static void RaiseRefuseStoragePermission();

    /// Today's date as the first-open stamp writes it ("2024_3_7").
    [[nodiscard]] static std::string TodayStamp();

private:
    static void tryInit();
};

}  // namespace bulwark::sdk
