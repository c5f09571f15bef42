/*
 * Builds the bridge's state with its four facade sections ready and the implementation pointers
 * still null, and finds it through the running engine.
 */
#include "sdkbridge/BridgeState.h"

#include "engine/core/Engine.h"
#include "sdkbridge/Analystics.h"
#include "sdkbridge/IAnaly.h"
#include "sdkbridge/ILog.h"
#include "sdkbridge/IPush.h"
#include "sdkbridge/IUser.h"
#include "sdkbridge/LogSender.h"
#include "sdkbridge/Push.h"
#include "sdkbridge/User.h"

namespace bulwark::sdk {

BridgeState::BridgeState()
    : analys(std::make_unique<Analystics>()),
      push(std::make_unique<Push>()),
      user(std::make_unique<User>()),
      log(std::make_unique<LogSender>()) {}

// Defined here because the `unique_ptr` members need the complete types from the headers above to
// delete what they own.
BridgeState::~BridgeState() = default;

BridgeState* GetBridgeState() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->Get<BridgeState>() : nullptr;
}

}  // namespace bulwark::sdk
