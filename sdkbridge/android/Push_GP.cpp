/*
 * Refuses requests on the older ad path before returning, without state or platform calls; an
 * empty callback is skipped.
 */
#include "sdkbridge/android/Push_GP.h"

namespace bulwark::sdk {

void Push_GP::ShowAdAndVideo(int position, AdResultCallback callback) {
    // The kind still follows the position although nothing is shown: -1 reports `Video`, 0 reports
    // `AD`.
    if (callback) callback(false, KindForPosition(position), AdPlayResultCode::Unknown, 0);
}

void Push_GP::ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) {
    if (callback) callback(false);
}

void Push_GP::isVideoReady(BoolCallback callback) {
    if (callback) callback(false);
}

void Push_GP::isAdReady(int position, BoolCallback callback) {
    if (callback) callback(false);
}

void Push_GP::ShowNative(int position, int x, int y, int height, BoolCallback callback, int bgColor) {
    if (callback) callback(false);
}

}  // namespace bulwark::sdk

namespace bulwark::sdk {

void Push_GP::GetGamePromotionData(bool isOnlyOne, int positioin, GameShowCallback callback) {
    // `std::nullopt` tells the caller that there is no promotion data.
    if (callback) callback(std::nullopt);
}

}  // namespace bulwark::sdk
