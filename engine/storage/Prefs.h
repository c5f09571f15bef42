#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

/// The persistent key-value preferences store.
///
/// Keys are case-sensitive strings (a leading blank is part of the key). Every value keeps
/// the type it was written with: int (32-bit), float (kept at 64 bits, so a time stamp keeps
/// its seconds) or string. Reads are served from memory, so a write is visible at once;
/// the writes of a frame reach the disk in one transaction at `CommitFrame`, and at once on
/// `Flush`. Reading a key with another type than it holds returns the default and logs.
/// A file that cannot be opened or read is moved aside with one log line and the store
/// starts empty.
class Prefs {
public:
    using Value = std::variant<int, double, std::string>;
    enum class Type { Int, Float, String };

    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// Opens (or creates) the store at `file`; without a call the store lives in memory only.
    bool Open(const std::filesystem::path& file);
    void Close();
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] double GetFloat(const std::string& key, double defaultValue = 0.0) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);

    [[nodiscard]] bool HasKey(const std::string& key) const;
    [[nodiscard]] std::optional<Type> TypeOf(const std::string& key) const;
    [[nodiscard]] const Value* Find(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    [[nodiscard]] const std::map<std::string, Value>& All() const { return values_; }

    /// Writes the frame's changes in one transaction (called at the end of every frame).
    void CommitFrame();
    /// Commits at once (the game's explicit save).
    void Flush();
    /// Commits and runs a full WAL checkpoint (application pause and quit).
    void Checkpoint();

private:
    struct Backend;
    void MarkDirty(const std::string& key);

    std::map<std::string, Value> values_;
    std::map<std::string, bool> dirty_;  // key -> still present (false: deleted)
    bool clearAll_ = false;
    std::filesystem::path file_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace engine
