#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bulwark {

/// One element of a configuration table as the loaders see it: its name and attributes.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    [[nodiscard]] const std::string* Find(std::string_view attribute) const {
        for (const auto& [n, v] : attributes)
            if (n == attribute) return &v;
        return nullptr;
    }
};

/// Which loader fills a record: the twin leaves list fields as constructed and takes
/// enumerations by number only.
enum class XmlLoaderKind { Parser, Twin };

/// Where a conversion failed, for the log line.
struct XmlContext {
    std::string_view table;
    std::string_view type;
    std::size_t index;
    XmlLoaderKind loader;
};

/// Conversions of attribute text to field values, shared by both loaders.
namespace xmlconvert {
/// Standard whole-number text ("12", " -3 "); nullopt otherwise (empty included).
[[nodiscard]] std::optional<int> ToInt(std::string_view text);
/// Decimal text with '.' whatever the C locale ("1.5", "2e3"); nullopt otherwise.
[[nodiscard]] std::optional<float> ToFloat(std::string_view text);
/// Splits at `separator`; two separators in a row give an empty piece between them.
[[nodiscard]] std::vector<std::string> Split(std::string_view text, char separator);
/// Logs a malformed value (an empty one is a blank cell, and silent).
void LogBad(const XmlContext& where, std::string_view field, std::string_view text, std::string_view kind);
/// Logs a bool that is neither "1" nor "0".
void LogBadBool(const XmlContext& where, std::string_view field);
}  // namespace xmlconvert

/// The fields of a record type, by name and in declaration order: how the loaders match a
/// table's attributes to a plain struct. Absent attributes leave the constructor's value; a
/// value that does not convert leaves that field alone and the record is still added.
template <typename T>
class XmlSchema {
public:
    explicit XmlSchema(std::string typeName) : typeName_(std::move(typeName)) {}

    [[nodiscard]] const std::string& TypeName() const noexcept { return typeName_; }

    XmlSchema& Field(std::string name, int T::*member) {
        return Add(std::move(name), [member](T& r, const std::string& s, const XmlContext& c, std::string_view f) {
            if (auto v = xmlconvert::ToInt(s)) r.*member = *v;
            else xmlconvert::LogBad(c, f, s, "a whole number");
        });
    }
    XmlSchema& Field(std::string name, float T::*member) {
        return Add(std::move(name), [member](T& r, const std::string& s, const XmlContext& c, std::string_view f) {
            if (auto v = xmlconvert::ToFloat(s)) r.*member = *v;
            else xmlconvert::LogBad(c, f, s, "a number");
        });
    }
    XmlSchema& Field(std::string name, bool T::*member) {
        return Add(std::move(name), [member](T& r, const std::string& s, const XmlContext& c, std::string_view f) {
            if (s == "1") r.*member = true;
            else if (s == "0") r.*member = false;
            else xmlconvert::LogBadBool(c, f);
        });
    }
    XmlSchema& Field(std::string name, std::string T::*member) {
        return Add(std::move(name), [member](T& r, const std::string& s, const XmlContext&, std::string_view) { r.*member = s; });
    }
    /// A comma-separated array of texts.
    XmlSchema& Field(std::string name, std::vector<std::string> T::*member) {
        return Add(std::move(name), [member](T& r, const std::string& s, const XmlContext&, std::string_view) {
            r.*member = xmlconvert::Split(s, ',');
        });
    }
    /// A comma-separated array of whole numbers; `isList` marks a list, which the twin skips.
    XmlSchema& Field(std::string name, std::vector<int> T::*member, bool isList = false) {
        return AddNumbers<int>(std::move(name), member, isList, "whole numbers", xmlconvert::ToInt);
    }
    XmlSchema& Field(std::string name, std::vector<float> T::*member, bool isList = false) {
        return AddNumbers<float>(std::move(name), member, isList, "numbers", xmlconvert::ToFloat);
    }
    /// An enumeration by member name or number (the twin: number only).
    template <typename E>
    XmlSchema& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        return Add(std::move(name), [member, names](T& r, const std::string& s, const XmlContext& c, std::string_view f) {
            if (c.loader == XmlLoaderKind::Parser)
                for (const auto& [n, v] : names)
                    if (n == s) {
                        r.*member = v;
                        return;
                    }
            if (auto v = xmlconvert::ToInt(s)) r.*member = static_cast<E>(*v);
            else xmlconvert::LogBad(c, f, s, "a member name or number");
        });
    }

    /// Sets every field of `record` that `element` has an attribute for.
    void Apply(T& record, const XmlElement& element, const XmlContext& where) const {
        for (const FieldEntry& field : fields_) {
            if (field.isList && where.loader == XmlLoaderKind::Twin) continue;
            if (const std::string* text = element.Find(field.name)) field.set(record, *text, where, field.name);
        }
    }

private:
    using Setter = std::function<void(T&, const std::string&, const XmlContext&, std::string_view)>;
    struct FieldEntry {
        std::string name;
        Setter set;
        bool isList = false;
    };

    XmlSchema& Add(std::string name, Setter set, bool isList = false) {
        fields_.push_back({std::move(name), std::move(set), isList});
        return *this;
    }
    template <typename V, typename Convert>
    XmlSchema& AddNumbers(std::string name, std::vector<V> T::*member, bool isList, const char* kind, Convert convert) {
        return Add(
            std::move(name),
            [member, kind, convert](T& r, const std::string& s, const XmlContext& c, std::string_view f) {
                std::vector<V> values;
                for (const std::string& piece : xmlconvert::Split(s, ',')) {
                    auto v = convert(piece);
                    if (!v) {
                        // One bad piece leaves the whole field as it was.
                        xmlconvert::LogBad(c, f, s, kind);
                        return;
                    }
                    values.push_back(*v);
                }
                r.*member = std::move(values);
            },
            isList);
    }

    std::string typeName_;
    std::vector<FieldEntry> fields_;
};

}  // namespace bulwark
