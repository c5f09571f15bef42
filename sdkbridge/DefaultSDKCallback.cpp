/*
 * Passes what the game would hear to the bridge log as one line per call and takes no further
 * action, so a call is traceable by the method name that starts its line.
 */
#include "sdkbridge/DefaultSDKCallback.h"

#include "sdkbridge/BridgeLog.h"

namespace bulwark::sdk {

void DefaultSDKCallback::OnMailCountChanged(int count) { BridgeLog::Debug("OnMailCountChanged:" + std::to_string(count)); }

void DefaultSDKCallback::UseUIMode(int modeId) { BridgeLog::Debug("UseUIMode:" + std::to_string(modeId)); }

// The reward list stays unnamed and unlogged.
void DefaultSDKCallback::OnGotServerData(const std::string& data, const ORewardList&) {
    BridgeLog::Debug("OnGotServerData:" + data);
}

void DefaultSDKCallback::JumpPage(const std::string& data) { BridgeLog::Debug("JumpPage:" + data); }

// Tips are logged at error level, the other notices at debug level.
void DefaultSDKCallback::ShowTips(const std::string& tip) { BridgeLog::Error("ShowTips:" + tip); }

}  // namespace bulwark::sdk
