/*
 * Every keyed read goes through Member, which folds a non-object map, an absent key and a null
 * value into one null pointer, so each reader has a single fallback path. Integer reads then pass
 * to AsInt, which takes numbers itself and sends text to ParseInt. The parsers trim first and
 * accept a text only if it is consumed to its end.
 */
#include "admodule/JsonExtension.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bulwark::ads {

namespace {
// The pointer refers into map itself, so what optJson and optArray hand out lasts only as long as
// that document stays alive and unchanged.
const nlohmann::json* Member(const nlohmann::json& map, const std::string& key) {
    if (!map.is_object()) return nullptr;
    auto it = map.find(key);
    if (it == map.end() || it->is_null()) return nullptr;
    return &*it;
}
}  // namespace

std::string JsonExtension::Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text that is empty or all blanks has no first character to keep; without this exit the
    // substr below would be given npos and throw.
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::optional<int> JsonExtension::ParseInt(std::string_view text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const char* begin = t.data();
    // std::from_chars accepts a leading minus but not a plus, so "+7" is stepped past its sign to
    // parse as 7.
    if (*begin == '+') ++begin;
    int value = 0;
    auto [p, ec] = std::from_chars(begin, t.data() + t.size(), value);
    // Two separate failures: ec is set for no digits or overflow ("2147483648"), while p stops
    // short of the end on trailing characters ("12a" stops at the a).
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<double> JsonExtension::ParseDouble(std::string_view text) {
    const std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    const char* begin = t.data();
    if (*begin == '+') ++begin;
    double value = 0;
    auto [p, ec] = std::from_chars(begin, t.data() + t.size(), value);
    // from_chars also reads "inf" and "nan" as valid values, so finiteness needs its own test.
    // "1e3" gives 1000, and "1e400" already fails through ec.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> JsonExtension::AsInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // Unsigned values also answer true to is_number_integer. They are compared as uint64
        // because a value above the int64 maximum would turn negative if read as signed.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range test must come before the cast, since converting an out-of-range double to int
        // is undefined behaviour. 3.0 equals its floor and passes; 3.5 does not.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    if (value.is_string()) return ParseInt(value.get_ref<const std::string&>());
    return std::nullopt;
}

int JsonExtension::optInt(const nlohmann::json& map, const std::string& key, int def) {
    return tryInt(map, key).value_or(def);
}

std::optional<int> JsonExtension::tryInt(const nlohmann::json& map, const std::string& key) {
    const nlohmann::json* v = Member(map, key);
    return v ? AsInt(*v) : std::nullopt;
}

std::string JsonExtension::optString(const nlohmann::json& map, const std::string& key, const std::string& def) {
    const nlohmann::json* v = Member(map, key);
    if (!v) return def;
    if (v->is_string()) return v->get<std::string>();
    // A non-text value becomes compact JSON: 12 gives "12" and true gives "true". The replace
    // handler substitutes invalid UTF-8 bytes, where the default handler would throw.
    return v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* JsonExtension::optJson(const nlohmann::json& map, const std::string& key) {
    const nlohmann::json* v = Member(map, key);
    return v && v->is_object() ? v : nullptr;
}

const nlohmann::json* JsonExtension::optArray(const nlohmann::json& map, const std::string& key) {
    const nlohmann::json* v = Member(map, key);
    return v && v->is_array() ? v : nullptr;
}

}  // namespace bulwark::ads
