#pragma once
#include <string>
#include <string_view>

namespace bulwark::ads {

/// The module's own way to the engine's log. Every line passes `Redact` first, so app keys
/// from the configuration never reach the log in the clear.
class ModuleLog {
public:
    ModuleLog() = delete;
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    /// `text` with "appKey" JSON values and the key field of unit records
    /// ("plat|appId|appKey|unit|...") blanked out.
    [[nodiscard]] static std::string Redact(std::string_view text);
};

/// Replaces "{0}", "{1}", ... in `format` with `values` in order.
[[nodiscard]] std::string FormatLine(std::string_view format, std::initializer_list<std::string> values);

/// The local time as 100-ns ticks since 0001-01-01, never the same twice in one module.
[[nodiscard]] std::string ModuleTicks();

/// Today's local date of the engine's wall clock, "yyyy-MM-dd".
[[nodiscard]] std::string LocalDate();

/// A number as the log and store texts write it: whole numbers without a fraction ("14"),
/// others with what they need ("2.5").
[[nodiscard]] std::string NumberText(double value);

}  // namespace bulwark::ads
