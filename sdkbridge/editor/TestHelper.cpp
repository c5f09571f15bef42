/*
 * Keeps the test server hook in BridgeState and forwards calls to it; while no state exists,
 * installing does nothing and invoking returns false.
 */
#include "sdkbridge/editor/TestHelper.h"

#include "sdkbridge/BridgeState.h"

namespace bulwark::sdk {

void TestHelper::SetServer(ServerHook hook) {
    if (BridgeState* s = GetBridgeState()) s->testServer = std::move(hook);
}

bool TestHelper::invoke(const std::string& tag, const std::string& plat, const std::map<std::string, std::string>& datas,
                        std::function<void(const std::string&)> callback) {
    BridgeState* s = GetBridgeState();
    if (!s || !s->testServer) return false;
    auto hook = s->testServer;  // the hook may replace itself
    // The hook now owns the callback; the true below doesn't say it answered.
    hook(tag, plat, datas, std::move(callback));
    return true;
}

}  // namespace bulwark::sdk
