#pragma once
#include <functional>
#include <map>
#include <string>

namespace bulwark::sdk {

/// The editor's door to an optional test server: a test installs a hook, and the editor's
/// profile update reaches it. Without a hook nothing answers.
class TestHelper {
public:
    using ServerHook = std::function<void(const std::string& tag, const std::string& plat,
                                          const std::map<std::string, std::string>& datas,
                                          std::function<void(const std::string&)> callback)>;
    TestHelper() = delete;

    /// Installs (or, with an empty hook, removes) the test server for this process.
    static void SetServer(ServerHook hook);
    /// Passes the call to the test server; false when none is installed.
    static bool invoke(const std::string& tag, const std::string& plat, const std::map<std::string, std::string>& datas,
                       std::function<void(const std::string&)> callback);
};

}  // namespace bulwark::sdk
