#pragma once
#include <sqlite3.h>

#include <atomic>

namespace prefs_test {

/// A disk that fails on demand, for SQLite: while it lives it is the default SQLite file
/// system, passing everything to the one it replaced, except what a switched-on fault
/// refuses. It fails the way the real file system would (a full disk refuses to grow files
/// and the shared index, a read-only file opens read-only), so the store under test sees
/// the same result codes, without a mount and whoever runs the tests.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    /// No room: writes fail with SQLITE_FULL, the shared index cannot grow.
    std::atomic<bool> full{false};
    /// When above 0, no file may grow beyond this many bytes (a small disk).
    std::atomic<long long> fileLimit{0};
    /// Every read fails with an I/O error.
    std::atomic<bool> unreadable{false};
    /// Main database files open read-only, as a file without write permission does.
    std::atomic<bool> readOnlyFiles{false};
    /// No file can be created or deleted; files that are there stay writable.
    std::atomic<bool> readOnlyFolders{false};

    /// Switches every fault off.
    void Heal() {
        full = false;
        fileLimit = 0;
        unreadable = false;
        readOnlyFiles = false;
        readOnlyFolders = false;
    }

    [[nodiscard]] sqlite3_vfs* Real() const { return real_; }

private:
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace prefs_test
