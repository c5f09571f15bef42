#pragma once
#include "admodule/AdModuleState.h"

#include <map>
#include <optional>
#include <string>

namespace bulwark::ads {

/// The module's own store: a flat map of texts kept in memory and written as one JSON object
/// of text members to "__sdk_ads.conf" in the data folder, at most once a second after a
/// change, every 30 s, and at pause and quit. A write replaces the file in one step (a
/// temporary file, flushed to disk, renamed over it), so a killed process leaves the old or
/// the new file, never a mix. At load the keys of the previous day are dropped.
///
/// Reads of a missing key, or of a text that is not an integer for `GetInt`, answer the
/// default given. A file that is not a JSON object loads as an empty store with a warning.
/// A first start (no file yet) stamps today as the store's day and runs the autosave too.
class DataHelper {
public:
    DataHelper() = delete;
    static constexpr const char* kFileName = "__sdk_ads.conf";
    static constexpr const char* kLastDayKey = "ads__last_day";

    /// Reads the file into memory (also run by the first read or write).
    static void load();
    [[nodiscard]] static int GetInt(const std::string& key, int def);
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& def);
    static void SetString(const std::string& key, const std::string& value);
    /// Whether the key is held.
    [[nodiscard]] static bool HasKey(const std::string& key);
    /// Writes the file unless the last write is less than 1 s of real time ago (the change then
    /// waits for the next write, the autosave, a pause or the quit).
    static void save();
    /// Writes the file now when something is unwritten (pause and quit).
    static void saveNow();
    /// The store's last word when the module ends: writes what is unwritten, no engine needed.
    static void saveOnExit(AdModuleState::Store& store);
    /// The file's full path.
    [[nodiscard]] static std::string SAVER_PATH();
    /// Every key and text held (the developer's view).
    [[nodiscard]] static const std::map<std::string, std::string>& All();

    /// Writes `map` as the store's file at `path` in one step; false on a failure. With
    /// `flush` (the store's way) the new file reaches the disk before it replaces the old one,
    /// so even a machine that stops keeps one whole file.
    static bool WriteStoreFile(const std::string& path, const std::map<std::string, std::string>& map, bool flush = true);
    /// The file's text for `map`: one JSON object of text members.
    [[nodiscard]] static std::string StoreText(const std::map<std::string, std::string>& map);
    /// Reads a store file: none when it cannot be read; an empty map with `error` set when it
    /// does not hold a JSON object.
    [[nodiscard]] static std::optional<std::map<std::string, std::string>> ReadStoreFile(const std::string& path,
                                                                                       std::string& error);
};

}  // namespace bulwark::ads
