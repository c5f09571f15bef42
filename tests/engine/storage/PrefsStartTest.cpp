#include "engine/storage/Prefs.h"

#include "tests/engine/storage/FaultyDisk.h"
#include "tests/engine/storage/PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using engine::Prefs;
using prefs_test::FaultyDisk;
using prefs_test::LogCapture;
using prefs_test::ScratchDir;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, Prefs::Value>;

// What a normal session left on the disk.
const Values kSaved = {{"plantform3", 7}, {"Gold", std::string("1000000000")}};
// What the player does after the start.
const Values kPlayed = {{"Gold", std::string("1000000500")}, {"wave", 12}};

Values Merged(Values base, const Values& over) {
    for (auto& [key, value] : over) base.insert_or_assign(key, value);
    return base;
}

void SaveSession(const fs::path& file) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file));
    prefs.SetInt("plantform3", 7);
    prefs.SetString("Gold", "1000000000");
}

void Play(Prefs& prefs) {
    prefs.SetString("Gold", "1000000500");
    prefs.SetInt("wave", 12);
    prefs.CommitFrame();
    prefs.CommitFrame();
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<fs::path> MovedAside(const fs::path& file) {
    std::vector<fs::path> result;
    for (auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            result.push_back(entry.path());
    return result;
}

/// What a second copy of the game holds on the file.
struct OtherProcess {
    sqlite3* db = nullptr;
    ~OtherProcess() { Release(); }
    void Hold(const fs::path& file, const char* sql) {
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    void Release() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
};

struct Condition {
    fs::path file;
    FaultyDisk& disk;
    OtherProcess other;
};

enum class Loads { TheSave, Nothing };
enum class Writes {
    Everything,      // the save and the play
    TheSaveOnly,     // the file keeps the save; the play of this start is not written over it
    ThePlayOnly,     // a new store with the play
};

struct StartCase {
    const char* name;
    std::function<void(Condition&)> atStart;  // before the game starts
    std::function<void(Condition&)> inPlay;   // after the start, before the first frame
    std::function<void(Condition&)> lift;     // room on the disk again, the lock let go
    bool opened;                              // Open says a file backs the store (now or once it can be made)
    Loads loads;
    Writes writes;                            // once the condition is lifted
    bool movedAside;
    const char* logLine;                      // in the one warning of the whole session; null: none
};

void Nothing(Condition&) {}
void Heal(Condition& c) { c.disk.Heal(); }

// A killed session leaves its last commits in the log, with the shared index; a restart of
// the machine clears the index but not the log.
// The file itself holds an older gold, only the log has the saved one.
void KilledSessionWithoutIndex(const fs::path& file) {
    auto run = [&](bool checkpointOnClose, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpointOnClose ? 0 : 1, nullptr);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    run(true, "UPDATE prefs SET svalue = '400' WHERE key = 'Gold'");
    run(false, "UPDATE prefs SET svalue = '1000000000' WHERE key = 'Gold'");
    ASSERT_GT(fs::file_size(fs::path(file) += "-wal"), 0u);
    fs::remove(fs::path(file) += "-shm");
}

}  // namespace

// Every start condition through the real store: what the game plays with, what reaches the
// disk once the condition is gone, whether the file is moved aside, and the one log line.
TEST(PrefsStart, EachStartConditionLoadsWritesAndMovesAsItShould) {
    ScratchDir dir;
    FaultyDisk disk;
    LogCapture log;
    const fs::path file = dir.Path() / "data" / "prefs.sqlite";

    auto cut = [](const fs::path& f, size_t size) {
        std::string bytes = ReadBytes(f);
        WriteBytes(f, bytes.substr(0, size));
    };
    const std::vector<StartCase> cases = {
        {"a normal start", Nothing, Nothing, Nothing, true, Loads::TheSave, Writes::Everything, false, nullptr},
        {"a full disk at start", [](Condition& c) { c.disk.full = true; }, Nothing, Heal, true, Loads::TheSave,
         Writes::Everything, false, "progress is not saved"},
        {"a full disk at start after a killed session", [](Condition& c) {
             KilledSessionWithoutIndex(c.file);
             c.disk.full = true;
         }, Nothing, Heal, true, Loads::TheSave, Writes::Everything, false, "progress is not saved"},
        {"a disk that fills in play and frees later", Nothing, [](Condition& c) { c.disk.full = true; }, Heal,
         true, Loads::TheSave, Writes::Everything, false, "keeping 2 changes for the next commit"},
        {"a read-only file", [](Condition& c) { c.disk.readOnlyFiles = true; }, Nothing, Heal, true, Loads::TheSave,
         Writes::Everything, false, "(read-only); playing with its 2 keys"},
        {"a read-only folder", [](Condition& c) { c.disk.readOnlyFolders = true; }, Nothing, Heal, true, Loads::TheSave,
         Writes::Everything, false, "progress is not saved"},
        {"a read-only file in a read-only folder", [](Condition& c) {
             c.disk.readOnlyFiles = true;
             c.disk.readOnlyFolders = true;
         }, Nothing, Heal, true, Loads::TheSave, Writes::Everything, false, "progress is not saved"},
        {"a read-only folder after a killed session", [](Condition& c) {
             KilledSessionWithoutIndex(c.file);
             c.disk.readOnlyFolders = true;
         }, Nothing, Heal, true, Loads::TheSave, Writes::Everything, false, "progress is not saved"},
        {"a read-only file system after a killed session", [](Condition& c) {
             KilledSessionWithoutIndex(c.file);
             c.disk.readOnlyFiles = true;
             c.disk.readOnlyFolders = true;
         }, Nothing, Heal, false, Loads::Nothing, Writes::TheSaveOnly, false, "left it as it is for the next start"},
        {"a write lock held by a second copy", [](Condition& c) { c.other.Hold(c.file, "BEGIN IMMEDIATE"); },
         Nothing, [](Condition& c) { c.other.Release(); }, true, Loads::TheSave, Writes::Everything, false,
         "keeping 2 changes for the next commit"},
        {"the whole file held by a second copy", [](Condition& c) {
             c.other.Hold(c.file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
         }, Nothing, [](Condition& c) { c.other.Release(); }, false, Loads::Nothing, Writes::TheSaveOnly, false,
         "left it as it is for the next start"},
        {"a disk that cannot be read", [](Condition& c) { c.disk.unreadable = true; }, Nothing, Heal,
         false, Loads::Nothing, Writes::TheSaveOnly, false, "left it as it is for the next start"},
        {"a truncated file", [&](Condition& c) { cut(c.file, 4096 + 100); }, Nothing, Nothing, true, Loads::Nothing,
         Writes::ThePlayOnly, true, "moved it to"},
        {"garbage", [](Condition& c) { WriteBytes(c.file, std::string(8192, '\x5a')); }, Nothing, Nothing,
         true, Loads::Nothing, Writes::ThePlayOnly, true, "moved it to"},
        {"a zeroed header", [](Condition& c) {
             std::string bytes = ReadBytes(c.file);
             std::fill_n(bytes.begin(), 100, '\0');
             WriteBytes(c.file, bytes);
         }, Nothing, Nothing, true, Loads::Nothing, Writes::ThePlayOnly, true, "moved it to"},
        {"a truncated file on a full disk", [&](Condition& c) {
             cut(c.file, 4096 + 100);
             c.disk.full = true;
         }, Nothing, Heal, false, Loads::Nothing, Writes::ThePlayOnly, true, "moved it to"},
    };

    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        disk.Heal();
        fs::remove_all(file.parent_path());
        SaveSession(file);
        // Tables of a truncated or zeroed file need more than the first page to lose.
        if (c.movedAside && std::string(c.name).find("garbage") == std::string::npos) {
            Prefs filler;
            ASSERT_TRUE(filler.Open(file));
            for (int i = 0; i < 400; ++i) filler.SetString("filler" + std::to_string(i), std::string(100, 'f'));
            filler.Close();
        }
        Condition condition{file, disk, {}};
        c.atStart(condition);
        const std::string before = ReadBytes(file);
        log.Clear();
        Values onDisk;
        {
            Prefs prefs;
            const bool opened = prefs.Open(file);
            EXPECT_EQ(opened, c.opened);
            if (c.loads == Loads::TheSave)
                EXPECT_EQ(prefs.All(), kSaved) << "what the game starts with";
            else
                EXPECT_TRUE(prefs.All().empty()) << "what the game starts with";

            c.inPlay(condition);
            Play(prefs);
            EXPECT_EQ(prefs.All(), Merged(c.loads == Loads::TheSave ? kSaved : Values{}, kPlayed));
            EXPECT_EQ(MovedAside(file).size(), c.movedAside ? 1u : 0u);
            if (!c.movedAside) {
                EXPECT_TRUE(fs::exists(file) && ReadBytes(file) == before) << "the file is left exactly as it was";
            }

            c.lift(condition);
            prefs.CommitFrame();  // the first frame with room writes everything since the start
            EXPECT_FALSE(prefs.HasPendingChanges());
            disk.Heal();
            Prefs reader;
            if (reader.Open(file)) onDisk = reader.All();
        }
        const Values expected = c.writes == Writes::Everything  ? Merged(kSaved, kPlayed)
                                : c.writes == Writes::TheSaveOnly ? kSaved
                                                                  : kPlayed;
        auto withoutFiller = [](Values values) {
            std::erase_if(values, [](auto& entry) { return entry.first.starts_with("filler"); });
            return values;
        };
        EXPECT_EQ(withoutFiller(onDisk), expected) << "on the disk once the condition is lifted";

        auto warnings = log.Warnings();
        if (c.logLine) {
            ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
            EXPECT_THAT(warnings[0], HasSubstr(c.logLine));
            EXPECT_THAT(warnings[0], HasSubstr(file.string()));
        } else {
            EXPECT_THAT(warnings, testing::IsEmpty());
        }

        // The next start, with room on the disk, plays on from there and moves nothing more.
        log.Clear();
        Prefs next;
        ASSERT_TRUE(next.Open(file));
        EXPECT_EQ(withoutFiller(next.All()), expected);
        EXPECT_THAT(log.Warnings(), testing::IsEmpty());
        EXPECT_EQ(MovedAside(file).size(), c.movedAside ? 1u : 0u);
    }
}

// The player's case: a 2 MB disk full at start, then room again.
TEST(PrefsStart, SaveReadOnAFullDiskIsWrittenOnTheFirstFrameWithRoom) {
    ScratchDir dir;
    FaultyDisk disk;
    LogCapture log;
    const fs::path file = dir.Path() / "prefs.sqlite";
    SaveSession(file);

    disk.full = true;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        EXPECT_EQ(prefs.GetInt("plantform3"), 7);
        EXPECT_EQ(prefs.GetString("Gold"), "1000000000");
        for (int frame = 0; frame < 30; ++frame) {
            prefs.SetInt("frame", frame);
            prefs.CommitFrame();
        }
        prefs.Checkpoint();  // a pause while the disk is still full
        EXPECT_TRUE(prefs.HasPendingChanges());
        disk.full = false;
        prefs.SetInt("plantform3", 8);
        prefs.CommitFrame();
        EXPECT_FALSE(prefs.HasPendingChanges());
        prefs.SetInt("frame", 99);
        prefs.CommitFrame();
    }
    auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u) << "warned once, at the start";
    EXPECT_THAT(warnings[0], HasSubstr("progress is not saved"));

    Prefs next;
    ASSERT_TRUE(next.Open(file));
    EXPECT_EQ(next.All(), (Values{{"plantform3", 8}, {"Gold", std::string("1000000000")}, {"frame", 99}}));
    EXPECT_TRUE(MovedAside(file).empty());
}

// On a small disk the log can fill it on its own: it only shrinks at a checkpoint, which
// runs after a commit that worked. Play goes on saving all the same.
TEST(PrefsStart, ALogThatFillsASmallDiskIsFoldedIntoTheFileAndPlayKeepsSaving) {
    ScratchDir dir;
    FaultyDisk disk;
    LogCapture log;
    const fs::path file = dir.Path() / "prefs.sqlite";
    SaveSession(file);
    disk.fileLimit = 64 * 1024;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        for (int frame = 0; frame < 200; ++frame) {
            prefs.SetInt("frame", frame);
            prefs.SetString("Gold", std::to_string(1000000000 + frame));
            prefs.CommitFrame();
            ASSERT_FALSE(prefs.HasPendingChanges()) << "frame " << frame;
        }
    }
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
    disk.Heal();
    Prefs next;
    ASSERT_TRUE(next.Open(file));
    EXPECT_EQ(next.All(), (Values{{"plantform3", 7}, {"Gold", std::string("1000000199")}, {"frame", 199}}));
}

// A game quit while the save still cannot be written says what it could not keep.
TEST(PrefsStart, QuittingBeforeThereIsRoomLogsWhatIsLostAndKeepsTheSave) {
    ScratchDir dir;
    FaultyDisk disk;
    LogCapture log;
    const fs::path file = dir.Path() / "prefs.sqlite";
    SaveSession(file);
    disk.readOnlyFiles = true;
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        prefs.SetInt("wave", 3);
        prefs.CommitFrame();
    }
    auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_THAT(warnings[1], HasSubstr("1 changes that could not be written"));
    disk.Heal();
    Prefs next;
    ASSERT_TRUE(next.Open(file));
    EXPECT_EQ(next.All(), kSaved);
}

// The same through the operating system's own permissions, where they hold (not for root).
TEST(PrefsStart, ReadOnlyPermissionsKeepTheSavePlayable) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the faulty disk covers these";
    ScratchDir dir;
    LogCapture log;
    const fs::path folder = dir.Path() / "data";
    const fs::path file = folder / "prefs.sqlite";
    struct Case {
        const char* name;
        fs::path path;
        mode_t readOnly;
        mode_t writable;
    };
    const std::vector<Case> cases = {
        {"a read-only file", file, 0444, 0644},
        {"a read-only folder", folder, 0555, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        SaveSession(file);
        ASSERT_EQ(chmod(c.path.c_str(), c.readOnly), 0);
        log.Clear();
        {
            Prefs prefs;
            ASSERT_TRUE(prefs.Open(file));
            EXPECT_EQ(prefs.All(), kSaved);
            Play(prefs);
            EXPECT_TRUE(MovedAside(file).empty());
            ASSERT_EQ(chmod(c.path.c_str(), c.writable), 0);
            prefs.CommitFrame();
            EXPECT_FALSE(prefs.HasPendingChanges());
        }
        auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
        EXPECT_THAT(warnings[0], HasSubstr("progress is not saved"));
        Prefs next;
        ASSERT_TRUE(next.Open(file));
        EXPECT_EQ(next.All(), Merged(kSaved, kPlayed));
    }
}
