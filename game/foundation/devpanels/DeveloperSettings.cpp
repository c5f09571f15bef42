/*
 * Converts developer text into numbers and settles the tap code. CheatCode reads the environment
 * and hands the text to ParseCheatCode, which cuts it at the dashes and gives each part to
 * WholeNumber. Failure travels up as an empty optional, and CheatCode turns it into a warning and
 * the default.
 */
#include "game/foundation/devpanels/DeveloperSettings.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>

namespace bulwark {

std::optional<std::array<int, 3>> DeveloperSettings::ParseCheatCode(std::string_view text) {
    std::array<int, 3> code{};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        // The last part runs to the end of the text, so "4-7-3-1" leaves "3-1", which WholeNumber
        // refuses, while "4-7" fails for want of a second dash.
        const std::size_t end = i < 2 ? text.find('-', at) : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        const auto part = DeveloperInput::WholeNumber(text.substr(at, end - at));
        if (!part || *part < 1 || *part > 99) return std::nullopt;
        code[static_cast<std::size_t>(i)] = *part;
        at = end + 1;
    }
    return code;
}

std::array<int, 3> DeveloperSettings::CheatCode() {
    const char* value = std::getenv("BULWARK_CHEAT_CODE");
    // Unset and empty both mean the default, without a warning.
    if (!value || !*value) return kDefaultCheatCode;
    if (auto code = ParseCheatCode(value)) return *code;
    engine::LogLine(engine::LogLevel::Warning)
        << "developer panels: BULWARK_CHEAT_CODE is not three numbers from 1 to 99 like \"4-7-3\"; the default code stays";
    return kDefaultCheatCode;
}

std::optional<int> DeveloperInput::WholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12a" is caught by the end test;
    // an overflow arrives as an error.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<float> DeveloperInput::Decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool DeveloperInput::MatchesNumberPattern(std::string_view text) {
    // Each part is optional, so "" and "-" match too; "1.234" matches but "1.2345" does not.
    static const std::regex pattern("^(-?[0-9]*[.]*[0-9]{0,3})$");
    return std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace bulwark
