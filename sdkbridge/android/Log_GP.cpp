/*
 * Attaches the log class from the settings; until then, log calls do nothing.
 */
#include "sdkbridge/android/Log_GP.h"

#include "sdkbridge/BridgeState.h"

namespace bulwark::sdk {

void Log_GP::Init() {
    BridgeState* s = GetBridgeState();
    mJava.Attach(s->settings.Qualified(s->settings.logClass));
}

}  // namespace bulwark::sdk
