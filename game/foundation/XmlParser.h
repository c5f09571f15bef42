#pragma once
#include "game/foundation/XmlSchema.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// Loads a configuration table "DataConfig/<name>" (one element per record, one attribute
/// per field) into records of type T. T is a plain struct with a static
/// `const XmlSchema<T>& Schema()` naming its fields.
///
/// A missing or malformed table, or a missing root, is logged (naming the table) and gives
/// an empty list; callers cope with empty lists.
class XmlParser {
public:
    XmlParser() = delete;

    /// Table, root and record element named after T: "<T>", "<T>s", "<T>".
    template <typename T>
    [[nodiscard]] static std::vector<T> ParseXmlData() {
        const std::string& type = T::Schema().TypeName();
        return ParseXmlData<T>(type, type + "s", type);
    }
    /// Records are the children of the document element `root` named `tag`; others are skipped.
    template <typename T>
    [[nodiscard]] static std::vector<T> ParseXmlData(const std::string& name, const std::string& root, const std::string& tag) {
        auto elements = LoadRootChildren(name, root);
        std::vector<T> out;
        if (!elements) return out;
        for (std::size_t i = 0; i < elements->size(); ++i) {
            const XmlElement& e = (*elements)[i];
            if (e.name != tag) continue;
            T record{};
            T::Schema().Apply(record, e, XmlContext{name, T::Schema().TypeName(), i, XmlLoaderKind::Parser});
            out.push_back(std::move(record));
        }
        return out;
    }
    /// Descends through `layers` (the first names the document element; each further one
    /// enters the first child of that name, or stays when there is none) and reads every
    /// child of the final level as a record, whatever its name.
    template <typename T>
    [[nodiscard]] static std::vector<T> ParseXmlDataDeeper(const std::string& name, const std::vector<std::string>& layers) {
        auto elements = LoadLayerChildren(name, layers);
        std::vector<T> out;
        if (!elements) return out;
        for (std::size_t i = 0; i < elements->size(); ++i) {
            T record{};
            T::Schema().Apply(record, (*elements)[i], XmlContext{name, T::Schema().TypeName(), i, XmlLoaderKind::Parser});
            out.push_back(std::move(record));
        }
        return out;
    }

    /// Splits `text` at `separator` and converts each piece; nullopt when a piece does not convert.
    [[nodiscard]] static std::optional<std::vector<int>> CovertIntData(std::string_view text, char separator);
    [[nodiscard]] static std::optional<std::vector<float>> CovertFloatData(std::string_view text, char separator);

    /// The element children of the document element of "DataConfig/<name>", which must be
    /// named `root`; nullopt (logged) when the table or the root is missing or malformed.
    [[nodiscard]] static std::optional<std::vector<XmlElement>> LoadRootChildren(std::string_view name, std::string_view root);
    /// The element children at the end of the layer walk; nullopt (logged) as above.
    [[nodiscard]] static std::optional<std::vector<XmlElement>> LoadLayerChildren(std::string_view name,
                                                                                 const std::vector<std::string>& layers);
};

}  // namespace bulwark
