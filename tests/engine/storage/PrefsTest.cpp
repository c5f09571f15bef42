/*
 * Checks a typed key-value store both purely in memory and on real SQLite files in a scratch
 * folder. Values go in through the setters, a commit takes them to the file, and a second store
 * opened on that path shows what was really saved. Bad files are built byte by byte or with plain
 * SQL, to see them moved aside and replaced by an empty store. The log is captured as well,
 * because how many warnings appear is part of the behaviour under test.
 */
#include "engine/storage/Prefs.h"

#include "tests/engine/storage/PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>

using engine::Prefs;
using prefs_test::LogCapture;
using prefs_test::ScratchDir;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Members are built in the order written and destroyed in reverse, so the log capture ends before
// the scratch folder is deleted. A store declared inside a test body is gone before either of
// them.
class PrefsFile : public testing::Test {
protected:
    ScratchDir dir;
    // Initialised from dir, so it has to stay below it. The data folder does not exist yet: either
    // Open creates it, or a test that plants its own file creates it first.
    fs::path file = dir.Path() / "data" / "prefs.db";
    LogCapture log;
};

// Keys that must stay apart and values that must come back bit for bit.
const std::map<std::string, Prefs::Value>& Catalogue() {
    // Strings with a NUL inside need an explicit length, since "nul\0inside" without the 10 would
    // end up as "nul". The time value needs a double: floats of that size lie 128 apart. NaN is
    // left out because it never equals itself, which would break comparing whole maps.
    static const std::map<std::string, Prefs::Value> values = {
        {"Gold", 1234},
        {"gold", -5},
        {" Gold", 7},  // a leading blank is part of the key
        {" LANGUAGE_KEY", 2},
        {"", std::string("the empty key")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"IntMin", INT_MIN},
        {"IntMax", INT_MAX},
        {"firstEnterGameTime", 1798000000.123},
        {"pointAdd", 1.6},
        {"tiny", 5e-324},
        {"PlayerName", std::string("玩家'); DROP TABLE prefs; --")},
        {"PiggyGold", std::string("12##34")},
        {"empty", std::string()},
    };
    return values;
}

void WriteCatalogue(Prefs& prefs) {
    for (auto& [key, value] : Catalogue()) {
        // get_if gives null for a type the variant does not hold, so each catalogue entry reaches
        // just one setter.
        if (auto* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
        if (auto* f = std::get_if<double>(&value)) prefs.SetFloat(key, *f);
        if (auto* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
    }
}

void ExpectCatalogue(const Prefs& prefs) {
    for (auto& [key, value] : Catalogue()) {
        const Prefs::Value* found = prefs.Find(key);
        // ASSERT leaves only this helper, not the test that called it. It is needed here because
        // the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << key;
        // Variants are equal only if they hold the same alternative, so an int that came back as a
        // double of the same value would fail too.
        EXPECT_EQ(*found, value) << key;
    }
    // Had the value passed through a float it would have become 1798000000 exactly, and the left
    // side would be 0 instead of about 0.123.
    EXPECT_EQ(prefs.GetFloat("firstEnterGameTime") - 1798000000.0, 1798000000.123 - 1798000000.0);
    EXPECT_EQ(prefs.GetInt("Gold"), 1234);
    EXPECT_EQ(prefs.GetInt(" Gold"), 7);
    EXPECT_EQ(prefs.GetString(std::string("nul\0inside", 10)), std::string("a\0b", 3));
}

}  // namespace

TEST(Prefs, InMemoryStoreKeepsTypesAndNeedsNoFile) {
    Prefs prefs;
    WriteCatalogue(prefs);
    ExpectCatalogue(prefs);
    EXPECT_FALSE(prefs.IsOpen());
    // With no file open there is nothing to commit to, so even fresh writes do not count as
    // pending. The two calls below must then leave the values alone, as the type checks after them
    // show.
    EXPECT_FALSE(prefs.HasPendingChanges());
    prefs.CommitFrame();
    prefs.Checkpoint();
    EXPECT_EQ(prefs.TypeOf(" LANGUAGE_KEY"), Prefs::Type::Int);
    EXPECT_EQ(prefs.TypeOf("pointAdd"), Prefs::Type::Float);
    EXPECT_EQ(prefs.TypeOf("PlayerName"), Prefs::Type::String);
    EXPECT_EQ(prefs.TypeOf("missing"), std::nullopt);
    EXPECT_EQ(prefs.Find("missing"), nullptr);
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetString("missing", "x"), "x");
}

TEST_F(PrefsFile, CommittedValuesComeBackWithTheirTypesAfterReopen) {
    {
        // The inner scope ends this store before the next one opens, so what is read back can only
        // come from the file.
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file));  // creates data/ on the way
        WriteCatalogue(prefs);
        prefs.SetFloat("nan", std::nan(""));
        prefs.SetInt("retyped", 1);
        // Puts "retyped" in the file as an int first, so that the later string has to replace a
        // saved row of another type and not just a value in memory.
        prefs.CommitFrame();
        prefs.SetString("retyped", "now text");  // a write may change a key's type
        prefs.Flush();
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetString("retyped"), "now text");
    // NaN would make the map comparison fail even when stored correctly, and "retyped" is not in
    // the catalogue. Both were checked above and are taken out of this copy.
    auto all = prefs.All();
    all.erase("nan");
    all.erase("retyped");
    EXPECT_EQ(all, Catalogue());
    ExpectCatalogue(prefs);
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
}

TEST_F(PrefsFile, WritesAreReadAtOnceButReachTheFileOnlyWhenCommitted) {
    Prefs writer;
    ASSERT_TRUE(writer.Open(file));
    writer.SetInt("Gold", 1);
    writer.CommitFrame();
    // Gold is set, deleted and set again within one frame. Only the last state, 3, may show in
    // memory now and in the file after the commit.
    writer.SetInt("Gold", 2);
    writer.SetString("PlayerName", "ann");
    writer.DeleteKey("Gold");
    writer.SetInt("Gold", 3);
    EXPECT_EQ(writer.GetInt("Gold"), 3);
    EXPECT_EQ(writer.GetString("PlayerName"), "ann");
    EXPECT_TRUE(writer.HasPendingChanges());

    // Opens a second store on the same file while the writer is still open, so it sees what has
    // been committed and none of the writer's pending changes.
    auto committed = [&] {
        Prefs reader;
        EXPECT_TRUE(reader.Open(file));
        return reader.All();
    };
    EXPECT_EQ(committed(), (std::map<std::string, Prefs::Value>{{"Gold", 1}}));
    writer.CommitFrame();
    EXPECT_FALSE(writer.HasPendingChanges());
    EXPECT_EQ(committed(), (std::map<std::string, Prefs::Value>{{"Gold", 3}, {"PlayerName", std::string("ann")}}));

    // Writing the value a key already holds leaves nothing to commit.
    writer.SetInt("Gold", 3);
    writer.SetString("PlayerName", "ann");
    EXPECT_FALSE(writer.HasPendingChanges());
}

TEST_F(PrefsFile, DeletesAndDeleteAllReachTheFileWithTheWritesAroundThem) {
    // Each frame runs on a store that has already committed a=1, b=2 and c=3, and its outcome is
    // checked twice: in memory before the commit and from the file after reopening.
    struct Case {
        const char* name;
        std::function<void(Prefs&)> frame;
        std::map<std::string, Prefs::Value> expected;
    };
    const std::vector<Case> cases = {
        {"delete one key", [](Prefs& p) { p.DeleteKey("b"); }, {{"a", 1}, {"c", 3}}},
        {"delete a missing key", [](Prefs& p) { p.DeleteKey("zz"); }, {{"a", 1}, {"b", 2}, {"c", 3}}},
        {"delete then set again", [](Prefs& p) { p.DeleteKey("b"); p.SetInt("b", 20); },
         {{"a", 1}, {"b", 20}, {"c", 3}}},
        {"delete all", [](Prefs& p) { p.DeleteAll(); }, {}},
        {"delete all then write", [](Prefs& p) { p.SetInt("a", 10); p.DeleteAll(); p.SetInt("d", 4); },
         {{"d", 4}}},
        {"set then delete in one frame", [](Prefs& p) { p.SetInt("new", 5); p.DeleteKey("new"); },
         {{"a", 1}, {"b", 2}, {"c", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stores of the previous round have gone out of scope by now, so no connection still
        // holds the file. In the first round there is nothing to remove, which fs::remove reports
        // as false without throwing.
        fs::remove(file);
        {
            Prefs prefs;
            ASSERT_TRUE(prefs.Open(file));
            prefs.SetInt("a", 1);
            prefs.SetInt("b", 2);
            prefs.SetInt("c", 3);
            prefs.CommitFrame();
            c.frame(prefs);
            // Read before the commit, so deletes that are still pending must already be hidden
            // from readers.
            EXPECT_EQ(prefs.All(), c.expected) << "in memory";
            prefs.CommitFrame();
        }
        Prefs reopened;
        ASSERT_TRUE(reopened.Open(file));
        EXPECT_EQ(reopened.All(), c.expected) << "after reopening";
    }
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
}

TEST(Prefs, ReadingAnotherTypeGivesTheDefaultAndOneLogLine) {
    LogCapture log;
    Prefs prefs;
    prefs.SetInt("leagueProgress", 0);
    prefs.SetFloat("pointAdd", 1.6);
    prefs.SetString("PiggyGold", "1##2");

    struct Read {
        const char* key;
        std::function<bool(const Prefs&)> givesDefault;
        const char* held;
        const char* asked;
    };
    // Each default differs from what a silent conversion would give: the int 0 would read as 0.0
    // and not 0.5, 1.6 would cut to 1 and not 9, and "1##2" would parse as 1. A hidden conversion
    // therefore cannot pass for the default.
    const std::vector<Read> reads = {
        {"leagueProgress", [](const Prefs& p) { return p.GetFloat("leagueProgress", 0.5) == 0.5; }, "int", "float"},
        {"leagueProgress", [](const Prefs& p) { return p.GetString("leagueProgress", "d") == "d"; }, "int", "string"},
        {"pointAdd", [](const Prefs& p) { return p.GetInt("pointAdd", 9) == 9; }, "float", "int"},
        {"pointAdd", [](const Prefs& p) { return p.GetString("pointAdd", "d") == "d"; }, "float", "string"},
        {"PiggyGold", [](const Prefs& p) { return p.GetInt("PiggyGold", 9) == 9; }, "string", "int"},
        {"PiggyGold", [](const Prefs& p) { return p.GetFloat("PiggyGold", 0.5) == 0.5; }, "string", "float"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(std::string(read.key) + " read as " + read.asked);
        // Cleared for each read, so the count below belongs to this read alone. Keys appear twice
        // in the table, and the second wrong read must be logged as well.
        log.Clear();
        EXPECT_TRUE(read.givesDefault(prefs));
        auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0], HasSubstr(read.key));
        EXPECT_THAT(warnings[0], HasSubstr(read.held));
        EXPECT_THAT(warnings[0], HasSubstr(read.asked));
    }
    // A missing key is not a fault: the default, silently.
    log.Clear();
    EXPECT_EQ(prefs.GetInt("missing", 4), 4);
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
    // The mistyped value itself is untouched.
    EXPECT_EQ(prefs.GetFloat("pointAdd"), 1.6);
}

namespace {

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixed seed gives the same bytes on each run. The values run from 1 to 255, as a remainder of
// 0 becomes 1 and 254 becomes 255, so the result holds no zero byte.
std::string Garbage(size_t size) {
    std::mt19937 rng(42);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(rng() % 255 + 1);
    return bytes;
}

// A real store big enough that cutting it loses pages its tree points to.
std::string RealStoreBytes(const fs::path& scratch) {
    // Nothing is committed by hand here. The store has to write its values out by the end of the
    // inner scope, before the bytes are read.
    fs::path file = scratch / "real.db";
    {
        Prefs prefs;
        EXPECT_TRUE(prefs.Open(file));
        for (int i = 0; i < 3000; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

// Returns void because ASSERT_EQ needs that. sqlite3_open creates a missing file, so the SQL can
// build a database from nothing.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> MovedAside(const fs::path& file) {
    std::vector<fs::path> result;
    for (auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-"))
            result.push_back(entry.path());
    // Directory order is unspecified. Sorting puts the main file first, since a name comes before
    // the same name with a suffix, and then -shm before -wal, which callers rely on when they
    // index the result.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

TEST_F(PrefsFile, UnreadableFileIsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
    fs::path scratch = dir.Path() / "scratch";
    fs::create_directories(scratch);
    const std::string real = RealStoreBytes(scratch);
    // The 3000 values of 100 characters alone take 300000 bytes, so a smaller file means they were
    // not written and the cut-off cases would prove little.
    ASSERT_GT(real.size(), 100000u);

    struct Case {
        const char* name;
        std::function<void()> make;
        bool withJournal;  // a -wal and -shm lie next to it and must move with it
    };
    // The two cases made with SQL are sound SQLite databases whose tables do not fit, so being
    // able to open the file is not enough to accept it.
    const std::vector<Case> cases = {
        {"garbage bytes", [&] { WriteBytes(file, Garbage(8192)); }, false},
        {"garbage with a journal", [&] {
             WriteBytes(file, Garbage(8192));
             // += extends the file name itself, giving prefs.db-wal, where / would make a path
             // inside prefs.db. The temporary copy keeps the shared path unchanged.
             WriteBytes(fs::path(file) += "-wal", Garbage(4096));
             WriteBytes(fs::path(file) += "-shm", Garbage(32768));
         }, true},
        {"truncated to half", [&] { WriteBytes(file, real.substr(0, real.size() / 2)); }, false},
        {"truncated to its first page", [&] { WriteBytes(file, real.substr(0, 4096)); }, false},
        {"truncated inside the header", [&] { WriteBytes(file, real.substr(0, 50)); }, false},
        {"empty file", [&] { WriteBytes(file, ""); }, false},
        {"a database of something else", [&] { RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
         false},
        {"a prefs table of another shape", [&] { RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); },
         false},
        {"a folder in its place", [&] { fs::create_directories(file / "inside"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears away what the previous case had moved aside, so the count of such files
        // starts from zero.
        fs::remove_all(file.parent_path());
        fs::create_directories(file.parent_path());
        c.make();
        const bool isFolder = fs::is_directory(file);
        // Taken before Open, which moves the file away. A folder has no bytes to compare, so that
        // case checks only that it was moved.
        const std::string before = isFolder ? "" : ReadBytes(file);
        log.Clear();
        {
            Prefs prefs;
            ASSERT_TRUE(prefs.Open(file));
            EXPECT_TRUE(prefs.IsOpen());
            EXPECT_TRUE(prefs.All().empty());
            auto warnings = log.Warnings();
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_THAT(warnings[0], HasSubstr(file.string()));
            EXPECT_THAT(warnings[0], HasSubstr("moved"));

            auto aside = MovedAside(file);
            ASSERT_EQ(aside.size(), c.withJournal ? 3u : 1u);  // the file, then its -shm and -wal
            if (!isFolder) {
                EXPECT_EQ(ReadBytes(aside[0]), before);
            }
            if (c.withJournal) {
                // SQLite finds a journal by the database name plus a suffix, so the moved files
                // must share one new base name to still belong together.
                EXPECT_EQ(aside[1], fs::path(aside[0]) += "-shm");
                EXPECT_EQ(aside[2], fs::path(aside[0]) += "-wal");
            }
            // The replacement must be a working store: this value has to survive a reopen, which
            // in turn must raise no further warning.
            prefs.SetInt("Gold", 5);
            prefs.CommitFrame();
        }
        log.Clear();
        Prefs reopened;
        ASSERT_TRUE(reopened.Open(file));
        EXPECT_EQ(reopened.All(), (std::map<std::string, Prefs::Value>{{"Gold", 5}}));
        EXPECT_THAT(log.Warnings(), testing::IsEmpty());
    }
}

TEST_F(PrefsFile, SecondBadFileInTheSameSecondGetsItsOwnName) {
    fs::create_directories(file.parent_path());
    for (int i = 0; i < 2; ++i) {
        // The second round overwrites the good file that the first round left behind. Sizes of
        // 1000 and 1001 bytes let the check at the end tell the two moved files apart, so neither
        // can have replaced the other.
        WriteBytes(file, Garbage(1000 + i));
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file));
    }
    auto aside = MovedAside(file);
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(ReadBytes(aside[0]).size(), ReadBytes(aside[1]).size());
}

TEST_F(PrefsFile, FileThatCannotBeMadeLeavesTheStoreInMemory) {
    fs::create_directories(dir.Path() / "data");
    // A regular file stands where a parent folder is needed, so neither the folder nor the
    // database can be created.
    WriteBytes(dir.Path() / "blocker", "a file where a folder should be");
    Prefs prefs;
    EXPECT_FALSE(prefs.Open(dir.Path() / "blocker" / "prefs.db"));
    EXPECT_FALSE(prefs.IsOpen());
    ASSERT_EQ(log.Warnings().size(), 1u);
    prefs.SetInt("Gold", 3);
    prefs.CommitFrame();
    EXPECT_EQ(prefs.GetInt("Gold"), 3);
}

TEST_F(PrefsFile, CloseKeepsTheValuesReadableAndOpenReplacesThem) {
    Prefs prefs;
    prefs.SetInt("beforeOpen", 1);  // in memory only, dropped by Open
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_FALSE(prefs.HasKey("beforeOpen"));
    prefs.SetInt("Gold", 8);
    prefs.Close();
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(prefs.GetInt("Gold"), 8);
    EXPECT_FALSE(fs::exists(fs::path(file) += "-wal")) << "Close folds the journal into the file";

    fs::path other = dir.Path() / "other.db";
    ASSERT_TRUE(prefs.Open(other));
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_EQ(prefs.File(), other);
    // Switches files without a Close in between. The store was empty a moment ago, so the 8 has to
    // come from the file.
    ASSERT_TRUE(prefs.Open(file));
    EXPECT_EQ(prefs.GetInt("Gold"), 8);
}

TEST_F(PrefsFile, CommitThatCannotWriteKeepsTheChangesForTheNextOne) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file));
    prefs.SetInt("Gold", 1);
    prefs.CommitFrame();

    // Another process holding the write lock, as a second copy of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the first write
    // and leave the commits below free to succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.SetInt("Gold", 2);
    // Sits between two writes so that the kept changes must preserve their order: Gold goes,
    // PlayerName stays.
    prefs.DeleteAll();
    prefs.SetString("PlayerName", "ann");
    prefs.CommitFrame();
    prefs.CommitFrame();
    EXPECT_TRUE(prefs.HasPendingChanges());
    EXPECT_EQ(log.Warnings().size(), 1u) << "a failing commit is reported once, not every frame";
    EXPECT_EQ(prefs.GetString("PlayerName"), "ann");
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // No new write comes before this, so it is the changes kept from the failed commits that get
    // saved. Gold=1, committed earlier, must vanish too, which shows that the DeleteAll was kept
    // along with the write after it.
    prefs.CommitFrame();
    EXPECT_FALSE(prefs.HasPendingChanges());
    Prefs reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.All(), (std::map<std::string, Prefs::Value>{{"PlayerName", std::string("ann")}}));
}
