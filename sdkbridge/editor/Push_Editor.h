/*
 * Stands in for the older ad path by saying yes to each availability question and reporting
 * full-screen ads as played. Banners, native ads and promotion data are ignored. The class has no
 * fields, so one call never changes the answer to a later one.
 */
#pragma once
#include "sdkbridge/IPush.h"

namespace bulwark::sdk {

/// The older ad path without a platform: every ad counts as played at once.
class Push_Editor : public IPush {
public:
    // The callback is dropped, so a caller must not wait for promotion data.
    void GetGamePromotionData(bool isOnlyOne, int positioin, GameShowCallback callback) override {}
    void SendGamePromotionLog(int position, int adId) override {}
    void CallPushEvent(const GameShowData& data, int position) override {}
    void SetIsVIP(bool isVIP) override {}
    /// Answers (true, kind, Success, 0) at once.
    void ShowAdAndVideo(int position, AdResultCallback callback) override;
    /// Never calls back.
    void ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) override {}
    // Agrees with HasBannerShow, which stays false even after ShowBanner, so layouts reserve no
    // room.
    [[nodiscard]] int GetBannerHeight() override { return 0; }
    [[nodiscard]] bool hasAdType(PushType type) override { return true; }
    // No plays are counted here, so no daily limit is ever reached.
    [[nodiscard]] bool canPlayToday(int pos, PushType type) override { return true; }
    void isVideoReady(BoolCallback callback) override;
    void isAdReady(int position, BoolCallback callback) override;
    void ShowNative(int position, int x, int y, int height, BoolCallback callback, int bgColor) override {}
    void HideNative() override {}
    void HideBanner() override {}
    [[nodiscard]] bool HasBannerShow() override { return false; }
    [[nodiscard]] bool canShowMoreGame() override { return true; }
    void startMoreGame() override {}
    [[nodiscard]] bool checkCanVideoShow(int position) override { return true; }
    [[nodiscard]] std::string getVideoPosInfo() override { return ""; }
};

}  // namespace bulwark::sdk
