/*
 * Turns XML tables into plain name-and-attribute elements and converts attribute text to numbers.
 * Both loading routes parse the document through LoadDocument, check the root's name and copy out
 * the element children; the templates in the header then fill records from these. Failures come
 * back as nullopt rather than exceptions, with table problems logged here. The number conversions
 * are strict: after trimming, the whole text must be used up.
 */
#include "game/foundation/XmlParser.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>

namespace bulwark {
namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// from_chars doesn't accept a leading plus, so "+5" becomes "5". A lone "+", "+-5" and "++5" are
// left as they are and then fail to convert.
std::string_view DropPlus(std::string_view s) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// Names and values are copied into strings, so the element stays valid after the pugixml document
// is destroyed.
XmlElement ToElement(const pugi::xml_node& node) {
    XmlElement e;
    e.name = node.name();
    for (const pugi::xml_attribute& a : node.attributes()) e.attributes.emplace_back(a.name(), a.value());
    return e;
}

std::vector<XmlElement> ElementChildren(const pugi::xml_node& parent) {
    std::vector<XmlElement> out;
    // Comments and text between the records are nodes too, and are passed over here.
    for (const pugi::xml_node& child : parent.children())
        if (child.type() == pugi::node_element) out.push_back(ToElement(child));
    return out;
}

// Parses "DataConfig/<name>" into `doc`; false (logged) when it is missing or malformed.
bool LoadDocument(std::string_view name, pugi::xml_document& doc) {
    const std::string path = "DataConfig/" + std::string(name);
    auto* engine = engine::Engine::Current();
    if (!engine) {
        engine::LogLine(engine::LogLevel::Error) << "table " << path << ": no running engine to load it from";
        return false;
    }
    auto text = engine->GetResources().LoadText(path);  // logs a missing resource itself
    if (!text) return false;
    // The encoding is detected from the data itself.
    const pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        engine::LogLine(engine::LogLevel::Error) << "table " << path << " is not valid XML: " << result.description()
                                                 << " at offset " << result.offset;
        return false;
    }
    return true;
}

}  // namespace

namespace xmlconvert {

std::optional<int> ToInt(std::string_view text) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Rejects a partial match such as "12abc", where parsing stops at the "a", and also a value
    // outside the range of int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ToFloat(std::string_view text) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan", so the finite check is what keeps them out of the
    // records.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Gives one piece more than there are separators: "a,,b" yields "a", "" and "b", "a," ends with an
// empty piece, and empty text yields a single empty piece, never an empty list.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// The logged record index counts from 0 over the element children, including those skipped for
// another tag.
void LogBad(const XmlContext& where, std::string_view field, std::string_view text, std::string_view kind) {
    if (Trim(text).empty()) return;  // a blank cell keeps the default, as designers expect
    engine::LogLine(engine::LogLevel::Warning) << "table DataConfig/" << where.table << ", record " << where.index << " ("
                                               << where.type << "), field " << field << ": '" << text << "' is not "
                                               << kind << "; the field keeps its default";
}

void LogBadBool(const XmlContext& where, std::string_view field) {
    engine::LogLine(engine::LogLevel::Warning) << "Boolean is error:" << where.type << " name :   " << field
                                               << " (table DataConfig/" << where.table << ", record " << where.index << ")";
}

}  // namespace xmlconvert

// All or nothing: "1,2,x" gives nullopt, not the first two numbers. Empty text also gives nullopt,
// because Split returns one empty piece that doesn't convert.
std::optional<std::vector<int>> XmlParser::CovertIntData(std::string_view text, char separator) {
    std::vector<int> out;
    for (const std::string& piece : xmlconvert::Split(text, separator)) {
        auto v = xmlconvert::ToInt(piece);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// Follows the same rule as the integer version, so a blank between two separators fails the whole
// list.
std::optional<std::vector<float>> XmlParser::CovertFloatData(std::string_view text, char separator) {
    std::vector<float> out;
    for (const std::string& piece : xmlconvert::Split(text, separator)) {
        auto v = xmlconvert::ToFloat(piece);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<std::vector<XmlElement>> XmlParser::LoadRootChildren(std::string_view name, std::string_view root) {
    pugi::xml_document doc;
    if (!LoadDocument(name, doc)) return std::nullopt;
    pugi::xml_node element = doc.document_element();
    // The comparison is exact, including case.
    if (std::string_view(element.name()) != root) {
        engine::LogLine(engine::LogLevel::Error) << "table DataConfig/" << name << " has the root '" << element.name()
                                                 << "', expected '" << root << "'; no records loaded";
        return std::nullopt;
    }
    return ElementChildren(element);
}

// With no layers, the root check and the descent are both skipped and the root's own children are
// returned.
std::optional<std::vector<XmlElement>> XmlParser::LoadLayerChildren(std::string_view name,
                                                                   const std::vector<std::string>& layers) {
    pugi::xml_document doc;
    if (!LoadDocument(name, doc)) return std::nullopt;
    pugi::xml_node level = doc.document_element();
    // The first layer names the root: a table whose root is something else is the wrong table.
    if (!layers.empty() && layers.front() != level.name()) {
        engine::LogLine(engine::LogLevel::Error) << "table DataConfig/" << name << " has the root '" << level.name()
                                                 << "', expected '" << layers.front() << "'; no records loaded";
        return std::nullopt;
    }
    // A layer that isn't found leaves the level unchanged and the next name is tried from there,
    // so a misspelt layer returns the children of a higher level without a log line.
    for (std::size_t i = 1; i < layers.size(); ++i)
        if (pugi::xml_node child = level.child(layers[i].c_str())) level = child;
    return ElementChildren(level);
}

}  // namespace bulwark
