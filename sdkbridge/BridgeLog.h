#pragma once
#include <string>
#include <string_view>

namespace bulwark::sdk {

/// The bridge's debug lines. Everything goes through here so that what could identify a
/// player or unlock rewards (app keys, gift codes, user ids) never reaches the log in the
/// clear.
class BridgeLog {
public:
    BridgeLog() = delete;

    /// A developer line (engine log, debug level).
    static void Debug(std::string_view line);
    /// A line the platform code marks as an error (engine log, warning level).
    static void Error(std::string_view line);
    /// `text` with the values of "appKey", "cdkey" and "code" members blanked out.
    [[nodiscard]] static std::string Redact(std::string_view text);
    /// A secret shown as its length only ("<6 chars>").
    [[nodiscard]] static std::string Mask(std::string_view secret);
};

/// The current local time as 100-ns ticks since 0001-01-01 (the platform's unique names);
/// never the same value twice in one process.
[[nodiscard]] std::string LocalTicks();

}  // namespace bulwark::sdk
