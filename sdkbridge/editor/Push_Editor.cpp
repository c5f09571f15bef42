/*
 * Answers ad requests inside the call itself, so a caller's callback has already run when the
 * method returns; an empty callback is skipped.
 */
#include "sdkbridge/editor/Push_Editor.h"

namespace bulwark::sdk {

void Push_Editor::ShowAdAndVideo(int position, AdResultCallback callback) {
    if (callback) callback(true, KindForPosition(position), AdPlayResultCode::Success, 0);
}

void Push_Editor::isVideoReady(BoolCallback callback) {
    if (callback) callback(true);
}

void Push_Editor::isAdReady(int position, BoolCallback callback) {
    if (callback) callback(true);
}

}  // namespace bulwark::sdk
