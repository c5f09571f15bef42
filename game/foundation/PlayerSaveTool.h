#pragma once
#include "game/foundation/GamePrefs.h"
#include "game/foundation/JsonRecord.h"
#include "game/foundation/RecorderKey.h"

#include "engine/storage/Prefs.h"

#include <string>
#include <vector>

namespace bulwark {

/// Whole records kept in the preferences store as JSON text: under the caller's key, the key
/// followed by a decimal id, or a list of records joined by "#" under one key; and a
/// first-time flag under key + "First". The caller names its own keys, so they are read and
/// written as given (they are not in the catalogue).
///
/// A stored text that does not parse is logged and read as T's default record (or skipped,
/// in a list), and left in the store as it was. "#" inside a record's text is written
/// "\u0023", so a record whose strings hold "#" survives a list.
class PlayerSaveTool {
public:
    PlayerSaveTool() = delete;

    template <typename T>
    static void SaveStringData(const std::string& key, const T& data) {
        Store().SetString(key, JsonRecord::Write(data, true));
    }
    /// No record: the record already stored is read and stored again, so nothing changes.
    template <typename T>
    static void SaveStringData(const std::string& key, const T* data) {
        if (data) return SaveStringData(key, *data);
        if (!Store().HasKey(key)) return;
        if (auto stored = JsonRecord::Read<T>(Store().GetString(key), key)) SaveStringData(key, *stored);
    }
    template <typename T>
    static void SaveData(const std::string& key, int id, const T& data) {
        SaveStringData(RecorderKey::Indexed(key, id), data);
    }
    template <typename T>
    static void SaveUniqueData(const std::string& key, const T& data) {
        SaveStringData(key, data);
    }
    /// The records' texts joined by "#"; an empty list stores empty text.
    template <typename T>
    static void SaveListData(const std::string& key, const std::vector<T>& datas) {
        std::string text;
        for (std::size_t i = 0; i < datas.size(); ++i) {
            if (i) text += '#';
            text += JsonRecord::Write(datas[i], true);
        }
        Store().SetString(key, text);
    }

    /// The record under `key`; T's default when absent or unreadable.
    template <typename T>
    [[nodiscard]] static T LoadStringData(const std::string& key) {
        if (!Store().HasKey(key)) return T{};
        return JsonRecord::Read<T>(Store().GetString(key), key).value_or(T{});
    }
    template <typename T>
    [[nodiscard]] static T LoadData(const std::string& key, int id) {
        return LoadStringData<T>(RecorderKey::Indexed(key, id));
    }
    template <typename T>
    [[nodiscard]] static T LoadUniqueData(const std::string& key) {
        return LoadStringData<T>(key);
    }
    /// The records under `key` in order; empty when absent; pieces that give no record are
    /// skipped (and logged).
    template <typename T>
    [[nodiscard]] static std::vector<T> LoadListData(const std::string& key) {
        std::vector<T> out;
        if (!Store().HasKey(key)) return out;
        const std::string text = Store().GetString(key);
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('#', start), text.size());
            const std::string_view piece(text.data() + start, end - start);
            if (!piece.empty())
                if (auto record = JsonRecord::Read<T>(piece, key)) out.push_back(std::move(*record));
            start = end + 1;
        }
        return out;
    }

    static void SaveInitFirst(const std::string& key) { GamePrefs::SetInt(key + IndexedKey::First, 1); }
    /// True while key + "First" is 0 or absent.
    [[nodiscard]] static bool LoadInitFirst(const std::string& key) { return GamePrefs::GetInt(key + IndexedKey::First) == 0; }

private:
    static engine::Prefs& Store() { return GamePrefs::Store(); }
};

}  // namespace bulwark
