#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace bulwark {

/// Settings of the developer panels. The cheat panel's tap code is a setting, not a constant
/// of the code: `BULWARK_CHEAT_CODE` ("4-7-3", three whole numbers from 1 to 99) replaces the
/// default; a malformed value is logged and the default kept.
struct DeveloperSettings {
    DeveloperSettings() = delete;

    static constexpr std::array<int, 3> kDefaultCheatCode{4, 7, 3};

    /// The code in force (the environment's, else the default).
    [[nodiscard]] static std::array<int, 3> CheatCode();
    /// "a-b-c" as three taps counts; nothing when malformed.
    [[nodiscard]] static std::optional<std::array<int, 3>> ParseCheatCode(std::string_view text);
};

/// Whole numbers and decimals typed into developer fields. Whatever does not convert in full
/// changes nothing, so the parsers give nothing rather than a partial number.
struct DeveloperInput {
    DeveloperInput() = delete;

    /// A 32-bit whole number ("-12"); nothing for "", "-", "1.5", "12a" or out of range.
    [[nodiscard]] static std::optional<int> WholeNumber(std::string_view text);
    /// A finite decimal ("12.5", "1e6"); nothing for text that is not one in full.
    [[nodiscard]] static std::optional<float> Decimal(std::string_view text);
    /// The test panel's number pattern: an optional minus, digits, dots, up to three digits.
    [[nodiscard]] static bool MatchesNumberPattern(std::string_view text);
};

}  // namespace bulwark
