/*
 * Answers ad requests before the call returns and shows nothing: `ShowAd` reports success for any
 * position, `ShowBanner` reports failure after logging its arguments, and an empty callback is
 * skipped.
 */
#include "sdkbridge/ads/EditorAdMediation.h"

#include "sdkbridge/BridgeLog.h"

namespace bulwark::sdk {

void EditorAdMediation::InitSDK() { BridgeLog::Debug("Init Ads Module"); }

void EditorAdMediation::ShowAd(int position, BoolCallback callback) {
    if (callback) callback(true);
}

void EditorAdMediation::ShowBanner(int position, const std::string& bgColorArgb, bool bottom, BoolCallback callback) {
    BridgeLog::Debug(std::string("ShowBanner: ") + (bottom ? "True" : "False") + ", " + bgColorArgb);
    if (callback) callback(false);
}

}  // namespace bulwark::sdk
