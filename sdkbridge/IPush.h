#pragma once
#include "sdkbridge/GameShowData.h"
#include "sdkbridge/SdkTypes.h"

#include <string>

namespace bulwark::sdk {

/// The older ad path of a platform. The game's ads go through the ad section to the ad
/// mediation; of this interface the section only calls `initModule` and `ShowNative2`.
class IPush {
public:
    virtual ~IPush() = default;
    virtual void initModule() {}
    /// The publisher's cross-promotion entries; `callback` gets them (or nothing).
    virtual void GetGamePromotionData(bool isOnlyOne, int positioin, GameShowCallback callback) = 0;
    virtual void SendGamePromotionLog(int position, int adId) = 0;
    virtual void CallPushEvent(const GameShowData& data, int position) = 0;
    virtual void SetIsVIP(bool isVIP) = 0;
    /// Shows an ad; `callback` (when given) gets the result.
    virtual void ShowAdAndVideo(int position, AdResultCallback callback) = 0;
    virtual void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) = 0;
    [[nodiscard]] virtual int GetBannerHeight() = 0;
    [[nodiscard]] virtual bool hasAdType(PushType type) = 0;
    [[nodiscard]] virtual bool canPlayToday(int pos, PushType type) = 0;
    virtual void isVideoReady(BoolCallback callback) = 0;
    virtual void isAdReady(int position, BoolCallback callback) = 0;
    virtual void ShowNative(int position, int x, int y, int height, BoolCallback callback, int bgColor) = 0;
    virtual void ShowNative2(int position, int x, int y, int width, int height, BoolCallback callback, int bgColor) {}
    virtual void HideNative() = 0;
    virtual void HideBanner() = 0;
    [[nodiscard]] virtual bool HasBannerShow() = 0;
    [[nodiscard]] virtual bool canShowMoreGame() = 0;
    virtual void startMoreGame() = 0;
    [[nodiscard]] virtual bool checkCanVideoShow(int position) = 0;
    [[nodiscard]] virtual std::string getVideoPosInfo() = 0;

    /// The entries of a JSON array text (its object elements that read as entries); nothing
    /// for "" or anything that is not an array.
    [[nodiscard]] static std::optional<GameShowList> Parse(const std::string& text);
    /// The stock line for an operation a platform lacks.
    static void printNotImpl(const std::string& method);
};

}  // namespace bulwark::sdk
