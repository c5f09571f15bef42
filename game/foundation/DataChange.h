#pragma once
#include "game/foundation/XmlParser.h"

#include <string>
#include <vector>

namespace bulwark {

/// The second table loader, used by the achievement and milestone-chest tables: every child
/// of the root adds a record, but only children named `tag` fill it; list fields stay as
/// constructed and enumerations are read by number only.
class DataChange {
public:
    DataChange() = delete;

    template <typename T>
    [[nodiscard]] static std::vector<T> ParseXmlData(const std::string& name, const std::string& root, const std::string& tag) {
        auto elements = XmlParser::LoadRootChildren(name, root);
        std::vector<T> out;
        if (!elements) return out;
        for (std::size_t i = 0; i < elements->size(); ++i) {
            T record{};
            const XmlElement& e = (*elements)[i];
            if (e.name == tag) T::Schema().Apply(record, e, XmlContext{name, T::Schema().TypeName(), i, XmlLoaderKind::Twin});
            out.push_back(std::move(record));
        }
        return out;
    }

    /// Splits `text` at `separator` and converts each piece; nullopt when a piece does not convert.
    [[nodiscard]] static std::optional<std::vector<int>> CovertIntData(std::string_view text, char separator) {
        return XmlParser::CovertIntData(text, separator);
    }
    [[nodiscard]] static std::optional<std::vector<float>> CovertFloatData(std::string_view text, char separator) {
        return XmlParser::CovertFloatData(text, separator);
    }
};

}  // namespace bulwark
