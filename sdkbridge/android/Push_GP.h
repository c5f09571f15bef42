#pragma once
#include "sdkbridge/IPush.h"

namespace bulwark::sdk {

/// The older ad path on the phone. The game's ads go through the ad mediation; the ad
/// section reaches this class only for `initModule` and `ShowNative2`, which do nothing, so
/// every other call answers as it would without the older class.
class Push_GP : public IPush {
public:
    /// The older class is never attached: no entries (callback with nothing).
    void GetGamePromotionData(bool isOnlyOne, int positioin, GameShowCallback callback) override;
    void SendGamePromotionLog(int position, int adId) override {}
    void CallPushEvent(const GameShowData& data, int position) override {}
    void SetIsVIP(bool isVIP) override {}
    /// Answers (false, kind, Unknown, 0) at once: this path has no class behind it.
    void ShowAdAndVideo(int position, AdResultCallback callback) override;
    void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) override;
    [[nodiscard]] int GetBannerHeight() override { return 0; }
    [[nodiscard]] bool hasAdType(PushType type) override { return true; }
    [[nodiscard]] bool canPlayToday(int pos, PushType type) override { return false; }
    void isVideoReady(BoolCallback callback) override;
    void isAdReady(int position, BoolCallback callback) override;
    void ShowNative(int position, int x, int y, int height, BoolCallback callback, int bgColor) override;
    void HideNative() override {}
    void HideBanner() override {}
    [[nodiscard]] bool HasBannerShow() override { return false; }
    [[nodiscard]] bool canShowMoreGame() override { return false; }
    void startMoreGame() override {}
    [[nodiscard]] bool checkCanVideoShow(int position) override { return true; }
    [[nodiscard]] std::string getVideoPosInfo() override { return ""; }
};

}  // namespace bulwark::sdk
