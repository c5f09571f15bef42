#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bulwark {

/// The game's text forms of numbers. Everything here is pure and independent of the C locale.
///
/// The digit text ("##" form) of a value: its exact value rounded first to a whole number and
/// then to 7 significant digits (later digits written as zeros), halves away from zero, as
/// plain digits with a leading "-" when negative; a value that rounds to 0 gives empty text.
class Conversion {
public:
    Conversion() = delete;

    /// Money form: "999", "1,000", "999,999", "1,000K", "1,234M" ... up to "Y"; "0" for exactly
    /// 0, empty text when the value rounds to 0 or has more than 30 digits. A negative value
    /// shows as "-" followed by the form of its absolute value.
    [[nodiscard]] static std::string StringUnit(float valuefloat);
    /// Brick form: "999", "1K", "999K", "1M" ... "1aa", no comma; "1" for 0 < v < 1.
    [[nodiscard]] static std::string StringUnitBrick(float valuefloat);
    /// True when a >= b; false when either is not a number.
    [[nodiscard]] static bool FloatCompare(float a, float b) noexcept { return a >= b; }
    /// The whole part of the product of two non-negative decimals written as text ("1.5" × "2" = "3").
    [[nodiscard]] static std::string StringMultWithDot(std::string_view a, std::string_view b);

    /// The digit text ("##") of `value`; empty when it rounds to 0.
    [[nodiscard]] static std::string DigitText(float value);
    /// The balance form of the save: the digit text, or "0" when that is empty.
    [[nodiscard]] static std::string StoreText(float value);
    /// The general form with up to 7 significant digits: "700", "0.25", "1.234568E+07".
    [[nodiscard]] static std::string GeneralText(float value);
    /// Parses a stored number ("1000", "-5", "1.234568E+07", blanks around it allowed);
    /// nullopt when the text is not a finite number.
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace bulwark
