#pragma once
#include "engine/storage/PrefKey.h"

#include <cstdint>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

/// The persistent key-value preferences store.
///
/// Keys are case-sensitive strings (a leading blank is part of the key). Every value keeps
/// the type it was written with: int (32-bit), float (kept at 64 bits, so a time stamp keeps
/// its seconds) or string. Reads are served from memory, so a write is visible at once;
/// the writes of a frame reach the disk in one transaction at `CommitFrame`, and at once on
/// `Flush`. Reading a key with another type than it holds returns the default and logs.
/// A file SQLite finds damaged is moved aside with one log line and the store starts empty;
/// a file that only cannot be written now (full disk, read-only) is read and played with,
/// and its commits are retried until they work; one that cannot be read now is left alone. Without `Open` the store lives in
/// memory only. Main thread only.
class Prefs {
public:
    using Value = std::variant<int, double, std::string>;
    enum class Type { Int, Float, String };

    Prefs();
    /// Closes the file (commit and checkpoint first).
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// Opens (or creates, with its folders) the store at `file` and replaces the memory
    /// contents with the file's (an open store is closed first). A damaged file is moved
    /// aside to `<file>.corrupt-<UTC time>` and the store starts empty there. A file that can
    /// be read but not written is loaded, and every commit tries to write it again. Returns
    /// false only when no file could be used at all (one that cannot be read now is left as
    /// it is); the store then lives in memory only, or, when the file only cannot be made
    /// now, keeps its changes until a commit can make it.
    bool Open(const std::filesystem::path& file);
    /// Commits, checkpoints and closes the file; the values stay readable in memory.
    void Close();
    /// Whether a file backs the store (false in memory only), also while it cannot be written.
    [[nodiscard]] bool IsOpen() const;
    /// The path given to the last `Open` (empty when never opened).
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    /// The value of `key`, or `defaultValue` when it is missing or holds another type (logged).
    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    /// As GetInt, for a float key (an int key is not converted).
    [[nodiscard]] double GetFloat(const std::string& key, double defaultValue = 0.0) const;
    /// As GetInt, for a string key.
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Sets `key` (whatever type it held before); visible to reads at once, on disk at the next commit.
    void SetInt(const std::string& key, int value);
    /// As SetInt; the value is kept at 64 bits.
    void SetFloat(const std::string& key, double value);
    /// As SetInt.
    void SetString(const std::string& key, const std::string& value);

    /// Reads and writes through a declared key: its name, and its default when absent.
    [[nodiscard]] int Get(const PrefKey<int>& key) const { return GetInt(std::string(key.name), key.fallback); }
    [[nodiscard]] double Get(const PrefKey<double>& key) const { return GetFloat(std::string(key.name), key.fallback); }
    [[nodiscard]] std::string Get(const PrefKey<std::string_view>& key) const {
        return GetString(std::string(key.name), std::string(key.fallback));
    }
    void Set(const PrefKey<int>& key, int value) { SetInt(std::string(key.name), value); }
    void Set(const PrefKey<double>& key, double value) { SetFloat(std::string(key.name), value); }
    void Set(const PrefKey<std::string_view>& key, const std::string& value) { SetString(std::string(key.name), value); }

    /// Called with the key of every read, test and write that follows (none when empty). A
    /// debugging aid: a test installs one to see which keys a session touches.
    void SetKeyObserver(std::function<void(const std::string& key)> observer) { keyObserver_ = std::move(observer); }

    /// Whether `key` holds a value of any type.
    [[nodiscard]] bool HasKey(const std::string& key) const;
    /// The type `key` holds, or nothing when it is missing.
    [[nodiscard]] std::optional<Type> TypeOf(const std::string& key) const;
    /// The value of `key`, or null when it is missing; valid until the next write.
    [[nodiscard]] const Value* Find(const std::string& key) const;
    /// Removes `key` (nothing happens when it is missing).
    void DeleteKey(const std::string& key);
    /// Removes every key; on disk at the next commit, together with the writes that follow it.
    void DeleteAll();
    /// Every key and value, in key order.
    [[nodiscard]] const std::map<std::string, Value>& All() const { return values_; }
    /// Whether there are changes not yet committed to the file (always false in memory only,
    /// true while a file that cannot be written now waits for them).
    [[nodiscard]] bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    /// Writes the frame's changes in one transaction (called at the end of every frame).
    /// A failed commit is logged and kept for the next one.
    void CommitFrame();
    /// Commits at once (the game's explicit save).
    void Flush();
    /// Commits and runs a full WAL checkpoint (application pause and quit).
    void Checkpoint();

    /// The readable name of a type ("int", "float", "string"), for log lines.
    [[nodiscard]] static const char* TypeName(Type type);

private:
    struct Backend;
    void MarkDirty(const std::string& key, const Value* value);
    [[nodiscard]] bool TracksChanges() const { return backend_ != nullptr || waiting_ != Waiting::No; }
    bool Commit();
    template <typename T>
    [[nodiscard]] const T* Typed(const std::string& key, Type wanted) const;

    void Observe(const std::string& key) const {
        if (keyObserver_) keyObserver_(key);
    }

    std::function<void(const std::string& key)> keyObserver_;
    std::map<std::string, Value> values_;
    // Keys changed since the last commit -> their value in values_ (null: deleted; map nodes
    // stay put, and every erase from values_ updates this). Only kept while a file backs the
    // store or waits to: a store in memory has nothing to commit.
    std::unordered_map<std::string, const Value*> dirty_;
    bool clearAll_ = false;  // DeleteAll since the last commit: the commit empties the table first
    // What the store waits for when a file should back it but cannot be written now; each
    // commit with changes tries again.
    enum class Waiting { No, ToWrite, ToCreate };
    Waiting waiting_ = Waiting::No;
    std::filesystem::path file_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace engine
