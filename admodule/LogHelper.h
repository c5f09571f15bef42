#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace bulwark::ads {

/// The module's developer log switch. `openLog` and `useSDKLog` are off and nothing turns
/// them on, so only the formatted error lines (and the lines the module writes to the
/// engine's log directly) appear.
class LogHelper {
public:
    LogHelper() = delete;
    /// Written only while `openLog` is set.
    static void logI(std::string_view text);
    static void logI(std::string_view format, std::initializer_list<std::string> values);
    static void logE(std::string_view text);
    /// Written whatever the switch says (the configuration's parse failure).
    static void logE(std::string_view format, std::initializer_list<std::string> values);

    static void SetOpenLog(bool open);
    [[nodiscard]] static bool IsOpen();
};

/// Trace hooks that nothing calls.
class TestLog {
public:
    TestLog() = delete;
    static void onMethodStart(const std::string&, const void*) {}
    static void onMethodEnd(const std::string&, const void*) {}
    static void onLoop(const std::string&, const void*) {}
};

}  // namespace bulwark::ads
