#pragma once
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// The JSON text of plain records (a record type gives nlohmann-json its fields by name,
/// e.g. with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT).
struct JsonRecord {
    JsonRecord() = delete;

    /// The record's JSON text; with `hashSafe`, every "#" (which JSON allows only inside
    /// strings) is written "\u0023", so the text can be joined with "#" and split again.
    template <typename T>
    [[nodiscard]] static std::string Write(const T& record, bool hashSafe = false) {
        std::string text = nlohmann::json(record).dump();
        if (!hashSafe) return text;
        std::string out;
        out.reserve(text.size());
        for (const char c : text) {
            if (c == '#') out += "\\u0023";
            else out += c;
        }
        return out;
    }

    /// The record the text holds; nullopt (logged, naming `where`) when it is not JSON of T.
    /// Fields the text lacks keep the value T's constructor gives them.
    template <typename T>
    [[nodiscard]] static std::optional<T> Read(std::string_view text, std::string_view where) {
        try {
            const nlohmann::json json = nlohmann::json::parse(text);
            if (!json.is_object() && !json.is_array()) throw nlohmann::json::type_error::create(302, "not a record", &json);
            // A number the text writes with a fraction or exponent becomes a field's type by a
            // plain cast, which is undefined for an int field when it lies outside the int
            // range, and for a float field past the largest float. Such numbers are read as 0
            // first; the record that gives shows each one's field type, and only those that
            // fit their field are put back.
            nlohmann::json safe = json;
            std::vector<nlohmann::json::json_pointer> wide;
            MarkWideNumbers(safe, nlohmann::json::json_pointer(), wide);
            T record{};
            safe.get_to(record);
            if (wide.empty()) return record;
            const nlohmann::json shape = record;
            for (const auto& at : wide) {
                if (!shape.contains(at)) continue;  // a member the record does not have
                const double value = json.at(at).template get<double>();
                if (!shape.at(at).is_number_float() || std::fabs(value) > std::numeric_limits<float>::max())
                    throw nlohmann::json::type_error::create(302, "the number " + json.at(at).dump() + " at " + at.to_string() +
                                                                      " does not fit its field", &json);
                safe.at(at) = value;
            }
            T full{};
            safe.get_to(full);
            return full;
        } catch (const nlohmann::json::exception& e) {
            engine::LogLine(engine::LogLevel::Warning) << "saved record '" << where << "' does not parse (" << e.what()
                                                       << "); its text is kept as it is";
            return std::nullopt;
        }
    }

private:
    // Sets every fraction-or-exponent number outside the int range to 0, noting where it was.
    static void MarkWideNumbers(nlohmann::json& j, const nlohmann::json::json_pointer& at,
                                std::vector<nlohmann::json::json_pointer>& wide) {
        if (j.is_number_float()) {
            const double v = j.get<double>();
            if (!(v > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
                  v < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) {
                wide.push_back(at);
                j = 0;
            }
        } else if (j.is_object()) {
            for (auto& [key, value] : j.items()) MarkWideNumbers(value, at / key, wide);
        } else if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) MarkWideNumbers(j[i], at / i, wide);
        }
    }
};

}  // namespace bulwark
