#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Type codes as stored in the `type` column; they never change, whatever the enum does.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Only a second copy of the game would hold the file's lock, and only for its own short
// commits; waiting longer than this would stall our frame, so the commit fails and is retried.
constexpr int kBusyTimeoutMs = 500;

constexpr const char* kCreateSchema =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT"
    ") WITHOUT ROWID";

struct Column {
    const char* name;
    const char* type;
    int primaryKey;
};
constexpr Column kColumns[] = {
    {"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"ivalue", "INTEGER", 0},
    {"fvalue", "REAL", 0}, {"svalue", "TEXT", 0},
};

/// A prepared statement, finalized with its owner.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    /// Prepares `sql` for reuse; false (with the database's error message) when it fails.
    bool Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
    }
    [[nodiscard]] sqlite3_stmt* Get() const { return stmt_; }

    /// Runs a statement that returns no rows we need, then makes it ready for the next use.
    /// Returns the step's result code (SQLITE_DONE or SQLITE_ROW when it worked).
    int Run() {
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

/// A connection, closed with its owner (declared before the statements, so closed after them).
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(db); }
};

bool Succeeded(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

std::string ErrorText(sqlite3* db, int rc) {
    // The connection's message is the more precise one, but only while it belongs to `rc`.
    if (db && sqlite3_extended_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

/// Why a file cannot be used. A damaged file is broken for good and is moved aside; any other
/// problem (an I/O error, a full disk, a lock, a missing permission, a read-only file system)
/// belongs to the moment, and the file is left exactly as it is for a later try.
struct Problem {
    std::string text;  // empty: no problem
    bool damaged = false;
    bool locked = false;  // another process holds the file

    explicit operator bool() const { return !text.empty(); }
};

Problem Damaged(std::string text) { return {std::move(text), true, false}; }
Problem Unavailable(std::string text) { return {std::move(text), false, false}; }

/// Only SQLite's own verdict on the bytes counts as damage.
Problem Failed(sqlite3* db, const std::string& step, int rc) {
    const int primary = rc & 0xff;
    return {step + ": " + ErrorText(db, rc), primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB,
            primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

/// Runs one constant statement and stores the first column of its first row in `result`
/// (empty when there is none).
Problem QueryFirst(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    result.clear();
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            if (auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) result = text;
            // Drain the rest so that a later error (a corrupt page) still surfaces.
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
        }
    }
    Problem problem;
    if (!Succeeded(rc)) problem = Failed(db, sql, rc);
    sqlite3_finalize(stmt);
    return problem;
}

Problem CheckSchema(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
    size_t count = 0;
    bool matches = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        int primaryKey = sqlite3_column_int(stmt, 5);
        if (count >= std::size(kColumns) || !name || !type || kColumns[count].name != std::string(name) ||
            kColumns[count].type != std::string(type) || kColumns[count].primaryKey != primaryKey)
            matches = false;
        ++count;
    }
    Problem problem;
    if (!Succeeded(rc))
        problem = Failed(db, "reading the schema", rc);
    else if (count == 0)
        problem = Damaged("no prefs table");
    else if (!matches || count != std::size(kColumns))
        problem = Damaged("wrong schema of the prefs table");
    sqlite3_finalize(stmt);
    return problem;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// SQLite keeps a database's journal and shared-memory index next to it under these names;
// they belong to the file and move (or go) with it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/// Which companions of `file` exist now, in the order of kCompanions.
std::vector<bool> ExistingCompanions(const fs::path& file) {
    std::vector<bool> result;
    std::error_code ec;
    for (const char* suffix : kCompanions) result.push_back(fs::exists(fs::symlink_status(WithSuffix(file, suffix), ec)));
    return result;
}

/// Renames `file` and the companions it had (`hadCompanions`) to a free
/// `<file>.corrupt-<stamp>[-n]`; returns the new path, or sets `error`. Companions that only
/// our look at the file made are removed, and so is one that cannot be moved: an old journal
/// left next to a new database would be replayed into it.
fs::path MoveAside(const fs::path& file, const std::vector<bool>& hadCompanions, std::string& error) {
    std::string base = ".corrupt-" + UtcStamp();
    fs::path aside;
    std::error_code ec;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(aside, ec)) && !fs::exists(fs::symlink_status(WithSuffix(aside, "-wal"), ec)))
            break;
    }
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (size_t i = 0; i < std::size(kCompanions); ++i) {
        fs::path companion = WithSuffix(file, kCompanions[i]);
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        if (hadCompanions[i]) fs::rename(companion, WithSuffix(aside, kCompanions[i]), ec);
        if (!hadCompanions[i] || ec) fs::remove(companion, ec);
    }
    return aside;
}

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kCompanions) fs::remove(WithSuffix(file, suffix), ec);
}

}  // namespace

// Type(value.index()) names the alternative a value holds.
static_assert(std::is_same_v<std::variant_alternative_t<int(Prefs::Type::Int), Prefs::Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<int(Prefs::Type::Float), Prefs::Value>, double>);
static_assert(std::is_same_v<std::variant_alternative_t<int(Prefs::Type::String), Prefs::Value>, std::string>);

struct Prefs::Backend {
    Connection connection;
    Statement begin, commit, rollback, upsert, remove, clear, checkpoint, truncate;
    bool commitFailing = false;  // a failed commit is logged once, not every frame

    [[nodiscard]] sqlite3* Db() const { return connection.db; }

    /// Opens an existing store file for writing. With `values`, checks the whole file and
    /// loads it; without, only checks that it is still ours (a retry while playing).
    /// Null with `problem` set when the file cannot be written now.
    static std::unique_ptr<Backend> OpenFile(const fs::path& file, std::map<std::string, Value>* values,
                                             Problem& problem);
};

namespace {

/// Loads the rows into `values`; returns the problem that makes the file unusable, if any.
/// Rows of an unknown type or with a value that does not fit it are skipped and counted.
Problem LoadRows(sqlite3* db, std::map<std::string, Prefs::Value>& values, int& skipped) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &stmt, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(stmt)) != SQLITE_ROW) break;
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(stmt, 0)));
        int type = sqlite3_column_int(stmt, 1);
        int ivalueType = sqlite3_column_type(stmt, 2);
        int fvalueType = sqlite3_column_type(stmt, 3);
        int svalueType = sqlite3_column_type(stmt, 4);
        if (type == kTypeInt && ivalueType == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                values.insert_or_assign(std::move(key), Prefs::Value(int(v)));
                continue;
            }
        } else if (type == kTypeFloat && (fvalueType == SQLITE_FLOAT || fvalueType == SQLITE_INTEGER)) {
            values.insert_or_assign(std::move(key), Prefs::Value(sqlite3_column_double(stmt, 3)));
            continue;
        } else if (type == kTypeFloat && fvalueType == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            values.insert_or_assign(std::move(key), Prefs::Value(std::nan("")));
            continue;
        } else if (type == kTypeString && svalueType == SQLITE_TEXT) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4));
            values.insert_or_assign(std::move(key),
                                    Prefs::Value(std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, 4)))));
            continue;
        }
        ++skipped;
    }
    Problem problem;
    if (!Succeeded(rc)) problem = Failed(db, "reading the values", rc);
    sqlite3_finalize(stmt);
    return problem;
}

}  // namespace

namespace {

/// Checks that `file` could be a store of ours before SQLite gets to it.
Problem CheckRegularFile(const fs::path& file) {
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (ec) return Unavailable(ec.message());
    if (!fs::is_regular_file(status)) return Damaged("not a regular file");
    // SQLite would take an empty file for an empty database; ours are never empty, since a
    // new store is created complete under another name and renamed into place.
    auto size = fs::file_size(file, ec);
    if (ec) return Unavailable(ec.message());
    if (size == 0) return Damaged("empty file");
    return {};
}

/// How a file is opened to read it when it cannot be opened for writing.
enum class ReadMode {
    Shared,     // read-only, with the usual locks and shared index: a read-only file
    Exclusive,  // holds the file alone, so the log is indexed in memory: a full disk
    Immutable,  // no locks, no log at all: a read-only folder or file system
};

/// Opens a connection to `file` for `mode` (writing when `mode` is empty).
Problem Connect(const fs::path& file, std::optional<ReadMode> mode, Connection& connection) {
    std::string name = file.string();
    int flags = mode ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == ReadMode::Exclusive) flags = SQLITE_OPEN_READWRITE;  // a read-only handle cannot hold the lock
    if (mode == ReadMode::Immutable) {
        // A URI, so that the flag reaches SQLite; the path's own '%', '?' and '#' are escaped.
        std::string uri = "file:";
        for (char c : name) {
            if (c == '%' || c == '?' || c == '#') {
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", unsigned(static_cast<unsigned char>(c)));
                uri += escaped;
            } else {
                uri += c;
            }
        }
        name = uri + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &connection.db, flags, nullptr);
    sqlite3* db = connection.db;
    if (rc != SQLITE_OK) return Failed(db, "cannot open", rc);
    sqlite3_extended_result_codes(db, 1);
    // Closing the last connection normally folds the log into the file and deletes it. A file
    // we only look at stays as it was, and one that fails the checks is moved aside as it
    // was, journal included.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (mode == ReadMode::Exclusive) {
        std::string lockingMode;
        if (Problem problem = QueryFirst(db, "PRAGMA locking_mode=EXCLUSIVE", lockingMode)) return problem;
    }
    return {};
}

/// Checks every page of the open file and loads its rows into `values`.
Problem ReadStore(sqlite3* db, const fs::path& file, std::map<std::string, Prefs::Value>& values) {
    std::string check;
    if (Problem problem = QueryFirst(db, "PRAGMA quick_check", check)) return problem;
    if (check != "ok") return Damaged("integrity check: " + check);
    if (Problem problem = CheckSchema(db)) return problem;
    int skipped = 0;
    if (Problem problem = LoadRows(db, values, skipped)) return problem;
    if (skipped > 0)
        LogLine(LogLevel::Warning) << "Prefs: skipped " << skipped << " unreadable rows in " << Quoted(file);
    return {};
}

/// Reads a store that cannot be opened for writing, trying each way in turn; the file is
/// never changed. `values` holds the rows when it worked.
Problem ReadWithoutWriting(const fs::path& file, std::map<std::string, Prefs::Value>& values) {
    Problem last;
    for (ReadMode mode : {ReadMode::Shared, ReadMode::Exclusive, ReadMode::Immutable}) {
        if (mode == ReadMode::Immutable) {
            // Reading without locks is only sound while nobody writes the file, and without the
            // log the last commits in it would be missing: then it is no read at all.
            std::error_code ec;
            auto logSize = fs::file_size(WithSuffix(file, "-wal"), ec);
            if (last.locked || (!ec && logSize > 0)) break;
        }
        values.clear();
        Connection connection;
        Problem problem = Connect(file, mode, connection);
        if (!problem) problem = ReadStore(connection.db, file, values);
        if (!problem) return {};
        values.clear();
        if (problem.damaged) {
            // Without locks a page may be caught while another process writes it; only a
            // locked read may call the file damaged.
            if (mode != ReadMode::Immutable) return problem;
            problem.damaged = false;
        }
        last = problem;
    }
    return last;
}

}  // namespace

std::unique_ptr<Prefs::Backend> Prefs::Backend::OpenFile(const fs::path& file, std::map<std::string, Value>* values,
                                                         Problem& problem) {
    problem = CheckRegularFile(file);
    if (problem) return nullptr;

    auto backend = std::make_unique<Backend>();
    problem = Connect(file, std::nullopt, backend->connection);
    if (problem) return nullptr;
    sqlite3* db = backend->Db();
    if (sqlite3_db_readonly(db, "main") == 1) {
        problem = Unavailable("read-only");
        return nullptr;
    }

    if (values) {
        problem = ReadStore(db, file, *values);
    } else {
        problem = CheckSchema(db);
    }
    if (problem) return nullptr;

    std::string mode;
    problem = QueryFirst(db, "PRAGMA journal_mode=WAL", mode);
    if (problem) return nullptr;
    if (mode != "wal") {
        problem = Unavailable("cannot use a write-ahead log (journal mode " + mode + ")");
        return nullptr;
    }
    // Set explicitly, builds differ in their default. NORMAL syncs at checkpoints, not at
    // every commit: a commit survives a killed process (the log is in the OS cache), and a
    // power cut may lose the last commits but never breaks the file.
    std::string ignored;
    problem = QueryFirst(db, "PRAGMA synchronous=NORMAL", ignored);
    if (problem) return nullptr;

    auto& b = *backend;
    bool prepared = b.begin.Prepare(db, "BEGIN IMMEDIATE") && b.commit.Prepare(db, "COMMIT") &&
                    b.rollback.Prepare(db, "ROLLBACK") &&
                    b.upsert.Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, ivalue, fvalue, svalue) "
                                         "VALUES (?1, ?2, ?3, ?4, ?5)") &&
                    b.remove.Prepare(db, "DELETE FROM prefs WHERE key = ?1") &&
                    b.clear.Prepare(db, "DELETE FROM prefs") &&
                    b.checkpoint.Prepare(db, "PRAGMA wal_checkpoint(FULL)") &&
                    b.truncate.Prepare(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (!prepared) {
        problem = Failed(db, "preparing statements", sqlite3_extended_errcode(db));
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return backend;
}

namespace {

/// Creates an empty store at `file`. It is built under a temporary name and renamed into
/// place, so a crash never leaves a half-made file that would later look corrupt.
std::string CreateEmpty(const fs::path& file) {
    fs::path temporary = WithSuffix(file, ".creating");
    RemoveWithCompanions(temporary);
    {
        Connection connection;
        int rc = sqlite3_open_v2(temporary.c_str(), &connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(connection.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(connection.db, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string error = ErrorText(connection.db, rc);
            sqlite3_close(connection.db);
            connection.db = nullptr;
            RemoveWithCompanions(temporary);
            return error;
        }
    }  // closing the last connection folds the log into the file and deletes it
    // A journal without its database (the file was deleted by hand) would be replayed into
    // the new one.
    for (const char* suffix : kCompanions) {
        std::error_code ec;
        fs::path companion = WithSuffix(file, suffix);
        if (fs::exists(fs::symlink_status(companion, ec))) {
            LogLine(LogLevel::Warning) << "Prefs: removing " << Quoted(companion) << ", left without its database";
            fs::remove(companion, ec);
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        RemoveWithCompanions(temporary);
        return ec.message();
    }
    return {};
}

}  // namespace

Prefs::Prefs() = default;

Prefs::~Prefs() { Close(); }

bool Prefs::Open(const fs::path& file) {
    Close();
    file_ = file;
    values_.clear();
    dirty_.clear();
    clearAll_ = false;

    auto memoryOnly = [&](const std::string& why) {
        LogLine(LogLevel::Warning) << "Prefs: " << why << "; the preferences live in memory only";
        values_.clear();
        return false;
    };
    // No file is there and none can be made now (full disk, read-only folder): the game starts
    // new, and its first commit that can make the file writes everything since.
    auto createLater = [&](const std::string& why) {
        LogLine(LogLevel::Warning) << "Prefs: " << why << "; starting empty, progress is not saved until "
                                   << Quoted(file) << " can be made";
        values_.clear();
        waiting_ = Waiting::ToCreate;
        return false;
    };

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec && !fs::is_directory(file.parent_path()))
            return memoryOnly("cannot create the folder of " + Quoted(file) + " (" + ec.message() + ")");
    }

    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::none) {
        // Whether a save is there is unknown: creating one could replace it.
        return memoryOnly("cannot look at " + Quoted(file) + " (" + ec.message() + "); left it as it is");
    }
    if (fs::exists(status)) {
        const std::vector<bool> hadCompanions = ExistingCompanions(file);
        std::map<std::string, Value> loaded;
        Problem problem;
        backend_ = Backend::OpenFile(file, &loaded, problem);
        if (backend_) {
            values_ = std::move(loaded);
            LogLine(LogLevel::Info) << "Prefs: opened " << Quoted(file) << " (" << values_.size() << " keys)";
            return true;
        }
        if (problem.locked)
            return memoryOnly("cannot read " + Quoted(file) + " (" + problem.text +
                              ", held by another process); left it as it is for the next start");
        if (!problem.damaged) {
            // The file is fine as far as anyone knows; only this moment keeps us from writing it.
            Problem readProblem = ReadWithoutWriting(file, loaded);
            if (!readProblem) {
                values_ = std::move(loaded);
                waiting_ = Waiting::ToWrite;
                LogLine(LogLevel::Warning) << "Prefs: cannot write " << Quoted(file) << " (" << problem.text
                                           << "); playing with its " << values_.size()
                                           << " keys, progress is not saved until it can be written";
                return true;
            }
            if (!readProblem.damaged) {
                std::string why = problem.text;
                if (readProblem.text != why) why += "; " + readProblem.text;
                return memoryOnly("cannot read " + Quoted(file) + " (" + why + "); left it as it is for the next start");
            }
            problem = readProblem;
        }
        std::string moveError;
        fs::path aside = MoveAside(file, hadCompanions, moveError);
        if (aside.empty())
            return memoryOnly(Quoted(file) + " is damaged (" + problem.text + ") and cannot be moved aside (" +
                              moveError + ")");
        std::string createError = CreateEmpty(file);
        if (!createError.empty())
            return createLater(Quoted(file) + " is damaged (" + problem.text + "), moved it to " + Quoted(aside) +
                               ", but cannot create a new store (" + createError + ")");
        Problem newProblem;
        backend_ = Backend::OpenFile(file, &values_, newProblem);
        if (!backend_)
            return memoryOnly(Quoted(file) + " is damaged, moved it to " + Quoted(aside) +
                              ", but the new store does not open (" + newProblem.text + ")");
        LogLine(LogLevel::Warning) << "Prefs: " << Quoted(file) << " is damaged (" << problem.text << "); moved it to "
                                   << Quoted(aside) << " and started from an empty store";
        return true;
    }

    std::string createError = CreateEmpty(file);
    if (!createError.empty()) return createLater("cannot create " + Quoted(file) + " (" + createError + ")");
    Problem problem;
    backend_ = Backend::OpenFile(file, &values_, problem);
    if (!backend_) return memoryOnly("the new store " + Quoted(file) + " does not open (" + problem.text + ")");
    LogLine(LogLevel::Info) << "Prefs: created " << Quoted(file);
    return true;
}

void Prefs::Close() {
    if (!TracksChanges()) return;
    Checkpoint();
    if (HasPendingChanges())
        LogLine(LogLevel::Warning) << "Prefs: closing " << Quoted(file_) << " with " << dirty_.size()
                                   << " changes that could not be written";
    backend_.reset();
    waiting_ = Waiting::No;
    dirty_.clear();
    clearAll_ = false;
}

bool Prefs::IsOpen() const { return backend_ != nullptr || waiting_ == Waiting::ToWrite; }

const char* Prefs::TypeName(Type type) {
    switch (type) {
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::String: return "string";
    }
    return "?";
}

template <typename T>
const T* Prefs::Typed(const std::string& key, Type wanted) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (auto* value = std::get_if<T>(&it->second)) return value;
    LogLine(LogLevel::Warning) << "Prefs: key \"" << key << "\" holds a " << TypeName(Type(it->second.index()))
                               << ", read as a " << TypeName(wanted) << "; using the default";
    return nullptr;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    Observe(key);
    const int* value = Typed<int>(key, Type::Int);
    return value ? *value : defaultValue;
}

double Prefs::GetFloat(const std::string& key, double defaultValue) const {
    Observe(key);
    const double* value = Typed<double>(key, Type::Float);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    Observe(key);
    const std::string* value = Typed<std::string>(key, Type::String);
    return value ? *value : defaultValue;
}

namespace {

/// Stores `value` under `key`; returns the stored value, or null when the key already held
/// exactly that (nothing to write).
template <typename T>
const Prefs::Value* Assign(std::map<std::string, Prefs::Value>& values, const std::string& key, const T& value) {
    auto it = values.lower_bound(key);
    if (it == values.end() || it->first != key) return &values.emplace_hint(it, key, Prefs::Value(value))->second;
    if (auto* held = std::get_if<T>(&it->second)) {
        // Bitwise for floats, so that writing a NaN again is no change.
        if constexpr (std::is_same_v<T, double>) {
            if (std::memcmp(held, &value, sizeof(double)) == 0) return nullptr;
        } else if (*held == value) {
            return nullptr;
        }
    }
    it->second = Prefs::Value(value);
    return &it->second;
}

}  // namespace

void Prefs::SetInt(const std::string& key, int value) {
    Observe(key);
    if (const Value* stored = Assign(values_, key, value)) MarkDirty(key, stored);
}

void Prefs::SetFloat(const std::string& key, double value) {
    Observe(key);
    if (const Value* stored = Assign(values_, key, value)) MarkDirty(key, stored);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Observe(key);
    if (const Value* stored = Assign(values_, key, value)) MarkDirty(key, stored);
}

bool Prefs::HasKey(const std::string& key) const {
    Observe(key);
    return values_.contains(key);
}

std::optional<Prefs::Type> Prefs::TypeOf(const std::string& key) const {
    Observe(key);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return Type(it->second.index());
}

const Prefs::Value* Prefs::Find(const std::string& key) const {
    Observe(key);
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Prefs::DeleteKey(const std::string& key) {
    Observe(key);
    if (values_.erase(key) > 0) MarkDirty(key, nullptr);
}

void Prefs::DeleteAll() {
    values_.clear();
    if (!TracksChanges()) return;
    dirty_.clear();
    clearAll_ = true;
}

void Prefs::MarkDirty(const std::string& key, const Value* value) {
    if (!TracksChanges()) return;
    auto it = dirty_.find(key);
    if (it == dirty_.end())
        dirty_.emplace(key, value);
    else
        it->second = value;
}

bool Prefs::Commit() {
    if (!TracksChanges() || !HasPendingChanges()) return true;
    if (!backend_) {
        // A file that could not be written (or made) at the start: try once more; the warning
        // at the start stands for every try that fails.
        if (waiting_ == Waiting::ToCreate) {
            std::error_code ec;
            auto status = fs::symlink_status(file_, ec);
            // One made by someone else meanwhile is theirs: nothing of ours is written over it.
            if (status.type() == fs::file_type::none || fs::exists(status)) return false;
            if (!CreateEmpty(file_).empty()) return false;
        }
        Problem problem;
        backend_ = Backend::OpenFile(file_, nullptr, problem);
        if (!backend_) return false;
        waiting_ = Waiting::No;
        backend_->commitFailing = true;  // the first commit that works says so
    }
    Backend& b = *backend_;
    sqlite3* db = b.Db();

    // Runs the transaction; returns its result and the step it ended at. A failed one is
    // rolled back.
    std::string error;
    auto write = [&](const char*& step) {
        auto stop = [&](const char* at, int rc) {
            step = at;
            error = ErrorText(db, rc);
            if (!sqlite3_get_autocommit(db)) b.rollback.Run();
            return rc;
        };
        if (int rc = b.begin.Run(); !Succeeded(rc)) return stop("begin", rc);
        if (clearAll_) {
            if (int rc = b.clear.Run(); !Succeeded(rc)) return stop("delete all", rc);
        }
        sqlite3_stmt* upsert = b.upsert.Get();
        sqlite3_stmt* remove = b.remove.Get();
        for (const auto& [key, stored] : dirty_) {
            int rc;
            if (!stored) {
                sqlite3_bind_text(remove, 1, key.data(), int(key.size()), SQLITE_STATIC);
                rc = b.remove.Run();
            } else {
                sqlite3_bind_text(upsert, 1, key.data(), int(key.size()), SQLITE_STATIC);
                const Value& value = *stored;
                if (const int* i = std::get_if<int>(&value)) {
                    sqlite3_bind_int(upsert, 2, kTypeInt);
                    sqlite3_bind_int(upsert, 3, *i);
                } else if (const double* f = std::get_if<double>(&value)) {
                    sqlite3_bind_int(upsert, 2, kTypeFloat);
                    sqlite3_bind_double(upsert, 4, *f);
                } else {
                    const std::string& s = std::get<std::string>(value);
                    sqlite3_bind_int(upsert, 2, kTypeString);
                    sqlite3_bind_text(upsert, 5, s.data(), int(s.size()), SQLITE_STATIC);
                }
                rc = b.upsert.Run();
            }
            if (!Succeeded(rc)) return stop("write", rc);
        }
        if (int rc = b.commit.Run(); !Succeeded(rc)) return stop("commit", rc);
        return int(SQLITE_DONE);
    };

    const char* step = nullptr;
    int rc = write(step);
    if ((rc & 0xff) == SQLITE_FULL) {
        // The log itself may be what fills a small disk: it only shrinks at a checkpoint,
        // which runs after a commit that worked. Fold it into the file, cut it, try again.
        sqlite3_stmt* truncate = b.truncate.Get();
        int checkpointRc = sqlite3_step(truncate);
        bool complete = checkpointRc == SQLITE_ROW && sqlite3_column_int(truncate, 0) == 0;
        sqlite3_reset(truncate);
        if (complete) rc = write(step);
    }
    if (!Succeeded(rc)) {
        if (!b.commitFailing)
            LogLine(LogLevel::Warning) << "Prefs: cannot write " << Quoted(file_) << " (" << step << ": " << error
                                       << "); keeping " << dirty_.size()
                                       << " changes for the next commit";
        b.commitFailing = true;
        return false;
    }

    dirty_.clear();
    clearAll_ = false;
    if (b.commitFailing) LogLine(LogLevel::Info) << "Prefs: writing " << Quoted(file_) << " works again";
    b.commitFailing = false;
    return true;
}

void Prefs::CommitFrame() { Commit(); }

void Prefs::Flush() { Commit(); }

void Prefs::Checkpoint() {
    if (!TracksChanges()) return;
    Commit();
    if (!backend_) return;
    sqlite3_stmt* checkpoint = backend_->checkpoint.Get();
    int rc = sqlite3_step(checkpoint);
    // The row is (busy, log frames, frames moved); busy means another connection held it back.
    bool busy = rc == SQLITE_ROW && sqlite3_column_int(checkpoint, 0) != 0;
    sqlite3_reset(checkpoint);
    if (!Succeeded(rc) || busy)
        LogLine(LogLevel::Warning) << "Prefs: checkpoint of " << Quoted(file_) << " did not complete ("
                                   << (busy ? std::string("busy") : ErrorText(backend_->Db(), rc)) << ")";
}

}  // namespace engine
