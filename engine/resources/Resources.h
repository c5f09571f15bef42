#pragma once
#include "engine/resources/Embedded.h"
#include "engine/resources/XmlTable.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The built-in text resources, by path relative to the resource root and without extension
/// ("DataConfig/EnemyHp").
///
/// Paths are normalised before lookup: backslashes become '/', "." and empty segments are
/// dropped and ".." climbs one segment. A path that is absolute, has a drive or scheme
/// (':'), or climbs above the root is refused with a Warning naming it. A missing resource
/// logs a Warning naming it. Text returned by `LoadText` stays valid as long as this object.
class Resources {
public:
    Resources() = default;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    Resources(Resources&&) noexcept = default;
    Resources& operator=(Resources&&) noexcept = default;

    /// Adds compiled-in files without copying them (they live as long as the program); a path
    /// already present is replaced, so a later mount overrides an earlier one.
    void Mount(std::span<const EmbeddedFile> files);
    /// Adds or replaces one resource with a copy of `text` (tests, generated tables).
    void AddText(std::string_view path, std::string text);

    /// True when `path` names a resource; never logs.
    [[nodiscard]] bool Contains(std::string_view path) const;
    /// The resource's text, or nullopt (logged) when the path is refused or nothing is there.
    [[nodiscard]] std::optional<std::string_view> LoadText(std::string_view path) const;
    /// The resource parsed as an XML table; an empty table (logged, naming the resource and
    /// the parser's error and offset) when it is missing, refused or malformed.
    [[nodiscard]] XmlTable LoadXmlTable(std::string_view path) const;
    /// Every resource path, sorted (for checks that every shipped table loads).
    [[nodiscard]] std::vector<std::string> Paths() const;

    /// The canonical form of `path`, or nullopt when it is empty or leaves the resource root.
    [[nodiscard]] static std::optional<std::string> NormalisePath(std::string_view path);

private:
    [[nodiscard]] std::optional<std::string> Resolve(std::string_view path) const;

    std::map<std::string, std::string_view, std::less<>> texts_;
    // Owned copies sit behind pointers so views handed out survive later additions.
    std::vector<std::unique_ptr<const std::string>> owned_;
};

}  // namespace engine
