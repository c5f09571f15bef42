/*
 * Serves text and XML tables from a map of normalised paths to text views. Adding and looking up
 * go through the same normalisation, so different spellings of a path meet at one key. The views
 * point either into mounted data or into strings held by `owned_`. LoadXmlTable builds on LoadText
 * and copies what it needs into records, so a table does not depend on the stored text.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <algorithm>

namespace engine {
namespace {

// Lexical normalisation; `why` says what was wrong when the path is refused.
std::optional<std::string> Normalise(std::string_view path, const char** why) {
    *why = nullptr;
    if (path.empty()) {
        *why = "empty path";
        return std::nullopt;
    }
    if (path.find('\0') != std::string_view::npos) {
        *why = "NUL in path";
        return std::nullopt;
    }
    // Has to be tested before the split: empty segments are dropped there, so "/a" would pass as
    // "a".
    if (path.front() == '/' || path.front() == '\\') {
        *why = "absolute path";
        return std::nullopt;
    }
    if (path.find(':') != std::string_view::npos) {
        *why = "drive or scheme in path";
        return std::nullopt;
    }
    std::vector<std::string_view> segments;
    // The segments are views into this copy, so it must stay alive and unchanged until `out` has
    // been joined.
    std::string unified(path);
    std::replace(unified.begin(), unified.end(), '\\', '/');
    std::string_view rest = unified;
    while (true) {
        auto slash = rest.find('/');
        // Without a further slash, substr takes the whole remainder, so the last segment is
        // handled before the loop ends.
        std::string_view segment = rest.substr(0, slash);
        if (segment == "..") {
            // Refused as soon as the climb passes the root, even if later segments would come back
            // down: "a/../../b" fails at the second "..".
            if (segments.empty()) {
                *why = "leaves the resource root";
                return std::nullopt;
            }
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    // Paths such as "." or "a/.." are well formed but reduce to nothing.
    if (segments.empty()) {
        *why = "names no resource";
        return std::nullopt;
    }
    std::string out;
    for (auto segment : segments) {
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

std::size_t LineOf(std::string_view text, std::ptrdiff_t offset) {
    auto end = std::min<std::size_t>(text.size(), offset < 0 ? 0 : std::size_t(offset));
    return 1 + std::size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n'));
}

}  // namespace

std::optional<std::string> Resources::NormalisePath(std::string_view path) {
    const char* why = nullptr;
    return Normalise(path, &why);
}

// Adds the log line that NormalisePath leaves out; Contains uses the silent one.
std::optional<std::string> Resources::Resolve(std::string_view path) const {
    const char* why = nullptr;
    auto normal = Normalise(path, &why);
    if (!normal) LogLine(LogLevel::Warning) << "Resources: refused path '" << path << "' (" << why << ")";
    return normal;
}

void Resources::Mount(std::span<const EmbeddedFile> files) {
    for (const EmbeddedFile& file : files) {
        // An unusable entry is skipped and the rest are still mounted.
        if (!file.path || !file.data) continue;
        auto path = Resolve(file.path);
        if (!path) continue;
        texts_[*path] = std::string_view(reinterpret_cast<const char*>(file.data), file.size);
    }
}

void Resources::AddText(std::string_view path, std::string text) {
    auto normal = Resolve(path);
    if (!normal) return;
    // Store first, then take the view from the stored string: a short text can live inside the
    // string object itself, so a view taken before the move could dangle. A replaced text stays in
    // `owned_`, which keeps views already handed out valid.
    owned_.push_back(std::make_unique<const std::string>(std::move(text)));
    texts_[*normal] = *owned_.back();
}

bool Resources::Contains(std::string_view path) const {
    auto normal = NormalisePath(path);
    return normal && texts_.contains(*normal);
}

std::optional<std::string_view> Resources::LoadText(std::string_view path) const {
    auto normal = Resolve(path);
    if (!normal) return std::nullopt;
    auto it = texts_.find(*normal);
    if (it == texts_.end()) {
        LogLine(LogLevel::Warning) << "Resources: no resource '" << *normal << "'";
        return std::nullopt;
    }
    return it->second;
}

XmlTable Resources::LoadXmlTable(std::string_view path) const {
    XmlTable table;
    auto text = LoadText(path);
    if (!text) return table;
    // Cannot be empty here, since LoadText has just accepted the same path.
    std::string name = *NormalisePath(path);

    // load_buffer parses its own copy, so the stored text is not modified. The document dies with
    // this call, which is why records take their names and values as strings.
    pugi::xml_document doc;
    // parse_default leaves comments out of the tree, so they never become records.
    pugi::xml_parse_result result = doc.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        LogLine(LogLevel::Warning) << "Resources: XML table '" << name << "' is malformed: " << result.description()
                                   << " at offset " << result.offset << " (line " << LineOf(*text, result.offset)
                                   << "); using an empty table";
        return table;
    }
    pugi::xml_node root = doc.document_element();
    table.root = root.name();
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        // The index counts the elements stored so far, not all child nodes, so the number in a log
        // line is the record's position in `records`.
        XmlRecord record(node.name(), name, table.records.size());
        for (pugi::xml_attribute attribute : node.attributes()) record.Add(attribute.name(), attribute.value());
        table.records.push_back(std::move(record));
    }
    return table;
}

std::vector<std::string> Resources::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(texts_.size());
    // The map iterates in key order, which is what makes the result sorted.
    for (const auto& [path, text] : texts_) paths.push_back(path);
    return paths;
}

}  // namespace engine
