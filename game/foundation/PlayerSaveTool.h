#pragma once
#include "game/foundation/GamePrefs.h"
#include "game/foundation/JsonRecord.h"
#include "game/foundation/RecorderKey.h"

#include "engine/storage/PrefKey.h"

#include <string>
#include <string_view>
#include <vector>

namespace bulwark {

/// Whole records kept in the preferences store as JSON text: under a text key the caller
/// declares, under a key of a family followed by a decimal id ("fort" + 3), or a list of
/// records joined by "#" under one key; and a first-time flag under the key's name + "First".
///
/// A stored text that does not parse is logged and read as T's default record (or skipped,
/// in a list), and left in the store as it was. "#" inside a record's text is written
/// "\u0023" (still JSON), so a record whose strings hold "#" survives a list.
class PlayerSaveTool {
public:
    PlayerSaveTool() = delete;
    using Key = engine::TextKey;
    using Family = KeyFamily<std::string_view>;

    template <typename T>
    static void SaveStringData(Key key, const T& data) {
        GamePrefs::SetString(key, JsonRecord::Write(data, true));
    }
    /// No record: the record already stored is read and stored again, so nothing changes.
    template <typename T>
    static void SaveStringData(Key key, const T* data) {
        if (data) return SaveStringData(key, *data);
        if (!GamePrefs::HasKey(key)) return;
        if (auto stored = JsonRecord::Read<T>(GamePrefs::GetString(key), key.name)) SaveStringData(key, *stored);
    }
    template <typename T>
    static void SaveData(const Family& key, int id, const T& data) {
        SaveStringData(key.At(id), data);
    }
    template <typename T>
    static void SaveUniqueData(Key key, const T& data) {
        SaveStringData(key, data);
    }
    /// The records' texts joined by "#"; an empty list stores empty text.
    template <typename T>
    static void SaveListData(Key key, const std::vector<T>& datas) {
        std::string text;
        for (std::size_t i = 0; i < datas.size(); ++i) {
            if (i) text += '#';
            text += JsonRecord::Write(datas[i], true);
        }
        GamePrefs::SetString(key, text);
    }

    /// The record under `key`; T's default when absent or unreadable.
    template <typename T>
    [[nodiscard]] static T LoadStringData(Key key) {
        if (!GamePrefs::HasKey(key)) return T{};
        return JsonRecord::Read<T>(GamePrefs::GetString(key), key.name).value_or(T{});
    }
    template <typename T>
    [[nodiscard]] static T LoadData(const Family& key, int id) {
        return LoadStringData<T>(key.At(id));
    }
    template <typename T>
    [[nodiscard]] static T LoadUniqueData(Key key) {
        return LoadStringData<T>(key);
    }
    /// The records under `key` in order; empty when absent; entries that give no record are
    /// skipped (and logged).
    template <typename T>
    [[nodiscard]] static std::vector<T> LoadListData(Key key) {
        std::vector<T> out;
        if (!GamePrefs::HasKey(key)) return out;
        const std::string text = GamePrefs::GetString(key);
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('#', start), text.size());
            const std::string_view entry(text.data() + start, end - start);
            if (!entry.empty())
                if (auto record = JsonRecord::Read<T>(entry, key.name)) out.push_back(std::move(*record));
            start = end + 1;
        }
        return out;
    }

    static void SaveInitFirst(Key key) { GamePrefs::SetInt(IndexedKey::First.For(key.name), 1); }
    /// True while key + "First" is 0 or absent.
    [[nodiscard]] static bool LoadInitFirst(Key key) { return GamePrefs::GetInt(IndexedKey::First.For(key.name)) == 0; }
};

}  // namespace bulwark
