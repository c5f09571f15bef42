#include "game/foundation/utility/TarkoCameraFadeAction.h"

#include <algorithm>

namespace bulwark {

void TarkoCameraFadeAction::Fade(TarkoCameraFadeType type, float durationVal, std::function<void()> callbackVal) {
    fadeType = type;
    duration = durationVal;
    callback = std::move(callbackVal);
    progress = 0.0f;
    timeCurr = 0.0f;
    enabled = true;
    OnFade();
}

bool TarkoCameraFadeAction::Update(float dt) {
    // A fade of no length is over before it starts: no callback, the opacity as it was.
    if (timeCurr >= duration) return fadeType == TarkoCameraFadeType::Out;
    timeCurr += dt;
    progress = std::clamp(timeCurr / duration, 0.0f, 1.0f);
    OnUpdate(fadeType == TarkoCameraFadeType::In ? progress : 1.0f - progress);
    if (timeCurr >= duration) {
        OnEnd();
        enabled = false;
        // Taken out first: the callback may start the next fade, which sets its own.
        std::function<void()> done = std::move(callback);
        callback = nullptr;
        if (done) done();
    }
    return false;
}

}  // namespace bulwark
