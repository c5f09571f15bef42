#pragma once
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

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
            T record{};
            json.get_to(record);
            return record;
        } catch (const nlohmann::json::exception& e) {
            engine::LogLine(engine::LogLevel::Warning) << "saved record '" << where << "' does not parse (" << e.what()
                                                       << "); its text is kept as it is";
            return std::nullopt;
        }
    }
};

}  // namespace bulwark
