#pragma once
#include "game/foundation/GamePrefs.h"
#include "game/foundation/JsonRecord.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/XmlParser.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace bulwark {

/// The second table loader, used by the achievement and milestone-chest tables: every child
/// of the root adds a record, but only children named `tag` fill it; list fields stay as
/// constructed and enumerations are read by number only.
///
/// Also records kept as JSON text under "DATAS_" + a name (a list: one record a line), and
/// small text codecs. A text that does not parse is logged and leaves the record as it was
/// (a list skips that line); the codecs give nullopt or false, never a partial result.
class DataChange {
public:
    DataChange() = delete;

    template <typename T>
    static void SaveToJson(const std::string& name, const T& t) {
        GamePrefs::SetString(IndexedKey::DATAS_.For(name), JsonRecord::Write(t));
    }
    /// One record's text a line ("\n" between, none after the last); JSON text never holds a
    /// raw line feed, so the lines split back exactly.
    template <typename T>
    static void SaveToJson(const std::string& name, const std::vector<T>& list) {
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) text += '\n';
            text += JsonRecord::Write(list[i]);
        }
        GamePrefs::SetString(IndexedKey::DATAS_.For(name), text);
    }
    /// Replaces `t` with the stored record; an empty or unreadable text leaves it as it was.
    template <typename T>
    static void ParseJson(const std::string& name, T& t) {
        const auto key = IndexedKey::DATAS_.For(name);
        const std::string text = GamePrefs::GetString(key);
        if (text.empty()) return;
        if (auto record = JsonRecord::Read<T>(text, key.name)) t = std::move(*record);
    }
    template <typename T>
    [[nodiscard]] static std::vector<T> ParseJson(const std::string& name) {
        const auto key = IndexedKey::DATAS_.For(name);
        const std::string text = GamePrefs::GetString(key);
        std::vector<T> out;
        std::size_t start = 0;
        while (!text.empty() && start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            if (end > start)
                if (auto record = JsonRecord::Read<T>(std::string_view(text).substr(start, end - start), key.name))
                    out.push_back(std::move(*record));
            start = end + 1;
        }
        return out;
    }

    /// "id_count" ("3_5").
    [[nodiscard]] static std::string DataIntToString(int id, int count) {
        return std::to_string(id) + "_" + std::to_string(count);
    }
    /// One pair per id; nullopt when `count` is shorter than `id`.
    [[nodiscard]] static std::optional<std::vector<std::string>> DataArrIntToString(const std::vector<int>& id, const std::vector<int>& count) {
        if (count.size() < id.size()) return std::nullopt;
        std::vector<std::string> out;
        out.reserve(id.size());
        for (std::size_t i = 0; i < id.size(); ++i) out.push_back(DataIntToString(id[i], count[i]));
        return out;
    }
    /// Splits each "id_count" entry; false (and `ids`, `counts` untouched) when one lacks "_"
    /// or a part is not a whole number.
    [[nodiscard]] static bool DataStringToInt(const std::vector<std::string>& strArr, std::vector<int>& ids, std::vector<int>& counts) {
        std::vector<int> outIds, outCounts;
        for (const std::string& entry : strArr) {
            const auto cut = entry.find('_');
            if (cut == std::string::npos) return false;
            const auto id = ParseWhole(std::string_view(entry).substr(0, cut));
            const auto count = ParseWhole(std::string_view(entry).substr(cut + 1));
            if (!id || !count) return false;
            outIds.push_back(*id);
            outCounts.push_back(*count);
        }
        ids = std::move(outIds);
        counts = std::move(outCounts);
        return true;
    }
    [[nodiscard]] static std::optional<std::vector<int>> StringToIntArray(std::string_view str, char c) { return CovertIntData(str, c); }
    [[nodiscard]] static std::optional<std::vector<int>> StringToIntList(std::string_view str, char c) { return CovertIntData(str, c); }
    [[nodiscard]] static std::optional<std::vector<float>> StringToFloatArray(std::string_view str, char c) { return CovertFloatData(str, c); }
    [[nodiscard]] static std::optional<std::vector<float>> StringToFloatList(std::string_view str, char c) { return CovertFloatData(str, c); }

    /// A copy of the plain record (its own values, nothing shared).
    template <typename T>
    [[nodiscard]] static T Clone(const T& obj) {
        return obj;
    }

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

private:
    [[nodiscard]] static std::optional<int> ParseWhole(std::string_view text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
        return value;
    }
};

}  // namespace bulwark
