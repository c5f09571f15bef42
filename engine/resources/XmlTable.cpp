/*
 * Stores attributes as text and turns them into numbers at each read. GetInt and GetFloat take the
 * same path: find the field, trim it, drop a plus sign, parse the whole text. Results are not
 * cached, so a bad field is parsed and logged again whenever it is read.
 */
#include "engine/resources/XmlTable.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    auto first = s.find_first_not_of(blanks);
    // Text made of blanks alone comes back empty, which the number readers treat as a blank cell.
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// from_chars takes no leading '+', but designers write "+5" for a bonus.
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", while "+-5" and "++5" keep their plus so that from_chars rejects them;
    // stripping it from "+-5" would let it pass as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// The whole text must be the number: "12abc" is a typo, not 12.
template <typename T>
std::optional<T> ParseWhole(std::string_view s) {
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // `ec` reports text with no number and values out of range for T; the `end` test catches
    // leftovers.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Static, so that Get can return a reference that outlives the call.
const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

}  // namespace

XmlRecord::XmlRecord(std::string name, std::string source, std::size_t index)
    : name_(std::move(name)), source_(std::move(source)), index_(index) {}

void XmlRecord::Add(std::string field, std::string value) {
    fields_.emplace_back(std::move(field), std::move(value));
}

// Scans in document order, so the first of duplicate names wins. The pointer leads into `fields_`,
// and a later Add may reallocate that and leave it dangling.
const std::string* XmlRecord::Find(std::string_view field) const noexcept {
    for (const auto& [name, value] : fields_)
        if (name == field) return &value;
    return nullptr;
}

const std::string& XmlRecord::Get(std::string_view field) const noexcept {
    const std::string* value = Find(field);
    return value ? *value : EmptyString();
}

int XmlRecord::GetInt(std::string_view field, int defaultValue) const {
    const std::string* text = Find(field);
    if (!text) return defaultValue;
    std::string_view s = Trim(*text);
    if (s.empty()) return defaultValue;
    // A fraction is no int: "2.5" stops at the '.', so it is logged and the default is returned,
    // not 2.
    if (auto value = ParseWhole<int>(DropPlus(s))) return *value;
    LogBadNumber(field, *text, "an int");
    return defaultValue;
}

float XmlRecord::GetFloat(std::string_view field, float defaultValue) const {
    const std::string* text = Find(field);
    if (!text) return defaultValue;
    std::string_view s = Trim(*text);
    if (s.empty()) return defaultValue;
    // "nan" and "inf" parse, but in a balance table they are always a mistake.
    if (auto value = ParseWhole<float>(DropPlus(s)); value && std::isfinite(*value)) return *value;
    // Passes the untrimmed text, so the log shows the cell as it was written.
    LogBadNumber(field, *text, "a number");
    return defaultValue;
}

void XmlRecord::LogBadNumber(std::string_view field, const std::string& text, std::string_view kind) const {
    LogLine(LogLevel::Warning) << "XML table '" << (source_.empty() ? std::string("?") : source_) << "' record "
                               << index_ << " <" << name_ << ">: field '" << field << "' = '" << text
                               << "' is not " << kind << "; using the default";
}

}  // namespace engine
