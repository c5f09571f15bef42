#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace bulwark::ads {

/// Tolerant readers over a decoded JSON object: each answers its fallback when the map is
/// not an object, the key is absent, the value is null or of the wrong kind. None throws.
class JsonExtension {
public:
    JsonExtension() = delete;

    /// The value's text form as an integer: an integral number in 32-bit range (3.0 is 3), or
    /// a text holding one (blanks around it allowed); `def` otherwise (3.5, true, "x").
    [[nodiscard]] static int optInt(const nlohmann::json& map, const std::string& key, int def);
    /// As optInt, none when there is no integer.
    [[nodiscard]] static std::optional<int> tryInt(const nlohmann::json& map, const std::string& key);
    /// The value when it is a text, otherwise its JSON text.
    [[nodiscard]] static std::string optString(const nlohmann::json& map, const std::string& key, const std::string& def);
    /// The value when it is an object, else null.
    [[nodiscard]] static const nlohmann::json* optJson(const nlohmann::json& map, const std::string& key);
    /// The value when it is an array, else null.
    [[nodiscard]] static const nlohmann::json* optArray(const nlohmann::json& map, const std::string& key);

    /// A JSON value as an integer by the optInt rule.
    [[nodiscard]] static std::optional<int> AsInt(const nlohmann::json& value);
    /// `text` trimmed, optional sign and digits only, in 32-bit range.
    [[nodiscard]] static std::optional<int> ParseInt(std::string_view text);
    /// `text` trimmed as a decimal number, independent of the locale; none when it is not a
    /// finite number.
    [[nodiscard]] static std::optional<double> ParseDouble(std::string_view text);
    /// `text` without blanks around it.
    [[nodiscard]] static std::string Trim(std::string_view text);
};

}  // namespace bulwark::ads
