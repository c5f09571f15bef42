/*
 * Checks that the ad module's key-value store loads files of any shape, throttles its writes and
 * survives a kill in the middle of a save. The StoreTest cases compare the map in memory with a
 * fresh read of the file, which is how they tell a held-back change from a written one. The crash
 * test forks a child that saves numbered states in a loop, kills it at a varying moment and checks
 * that the file holds one complete state, no older than the last one reported.
 */
#include "admodule/DataHelper.h"
#include "admodule/Handler.h"
#include "tests/admodule/AdFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace adtest;
namespace fs = std::filesystem;

namespace {

class StoreTest : public AdTest {
protected:
    std::string File() const { return (dir / DataHelper::kFileName).string(); }
    // Reads the file itself, never the map in memory. A failed read fails the test and yields an
    // empty map.
    std::map<std::string, std::string> OnDisk() {
        std::string error;
        auto read = DataHelper::ReadStoreFile(File(), error);
        EXPECT_TRUE(read.has_value()) << error;
        return read.value_or(std::map<std::string, std::string>{});
    }
    void SetDay(const char* isoNoon) {
        double epoch = 0;
        ASSERT_TRUE(engine::Time::ParseLocal(isoNoon, epoch));
        engine.GetClock().SetWallClock(epoch);
    }
};

}  // namespace

TEST_F(StoreTest, FilesOfEveryKindLoadAsTheRulesSay) {
    // An empty lastDay means that the preference is not set before the load.
    struct Case {
        const char* name;
        std::optional<std::string> file;  // none: no file
        std::string lastDay;
        std::map<std::string, std::string> expected;
        bool warning;
        std::string lastDayAfter;
    };
    // The load takes place on 2024-05-02. A file that can't be used leaves the stored day as it
    // was. When the day has changed, keys carrying the stored day go, wherever the date stands in
    // the key; the 2024-04-30 key and the undated batchSize_1 stay.
    const std::vector<Case> cases = {
        {"none", std::nullopt, "", {}, false, "2024-05-02"},
        {"garbage", std::string("{not json"), "2024-05-01", {}, true, "2024-05-01"},
        {"array", std::string("[1,2,3]"), "", {}, true, ""},
        {"non-text members", std::string(R"({"a":3,"b":true,"c":{"x":1},"d":"t"})"), "", {{"a", "3"}, {"b", "true"}, {"c", R"({"x":1})"}, {"d", "t"}}, false, "2024-05-02"},
        {"yesterday's keys",
         std::string(R"({"position_-3_2024-05-01":"2","2024-05-01_pushitem_Video_a_u":"1","position_1_2024-04-30":"4","batchSize_1":"2"})"),
         "2024-05-01",
         {{"position_1_2024-04-30", "4"}, {"batchSize_1", "2"}},
         false,
         "2024-05-02"},
        {"same day", std::string(R"({"position_-3_2024-05-02":"2"})"), "2024-05-02", {{"position_-3_2024-05-02", "2"}}, false, "2024-05-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine fresh;  // a new process for each file
        fresh.Get<engine::Application>().isEditor = false;
        fresh.Get<engine::Application>().dataPath = dir;
        double epoch = 0;
        engine::Time::ParseLocal("2024-05-02T12:00:00", epoch);
        // The clock is set before load(), which compares the stored day with today.
        fresh.GetClock().SetWallClock(epoch);
        // The previous case ended with a save, so without this the "none" case would find a file.
        fs::remove(File());
        if (c.file) std::ofstream(File()) << *c.file;
        if (!c.lastDay.empty()) fresh.GetPrefs().SetString(DataHelper::kLastDayKey, c.lastDay);
        // Cleared here so that only lines logged by load() decide the warning check.
        warnings.clear();
        DataHelper::load();
        EXPECT_EQ(DataHelper::All(), c.expected);
        EXPECT_EQ(!warnings.empty(), c.warning);
        EXPECT_EQ(fresh.GetPrefs().GetString(DataHelper::kLastDayKey, ""), c.lastDayAfter);
        EXPECT_EQ(DataHelper::GetInt("batchSize_7", 3), 3) << "an absent key answers its default";
        DataHelper::SetString("k", "v");
        DataHelper::saveNow();  // the throttle counts from the process start
        std::string error;
        auto read = DataHelper::ReadStoreFile(File(), error);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->count("k"), 1u) << "the next write replaces whatever the file held";
    }
}

TEST_F(StoreTest, TheThrottleHoldsAChangeBackUntilTheAutosaveAndAPauseWritesAtOnce) {
    // This test does without Start, so it creates the handler itself.
    bulwark::ads::Handler::Instance();
    // Moves past the throttle's first second, which counts from the process start; otherwise "a"
    // would be held back too.
    Seconds(2);
    DataHelper::load();
    DataHelper::SetInt("a", 1);
    EXPECT_EQ(OnDisk().count("a"), 1u) << "the first write goes to the file";
    Seconds(0.2);
    DataHelper::SetInt("b", 2);
    EXPECT_EQ(OnDisk().count("b"), 0u) << "within a second only the map changes";
    EXPECT_EQ(DataHelper::GetInt("b", 0), 2);
    Seconds(31);
    EXPECT_EQ(OnDisk().count("b"), 1u) << "the autosave runs even though no file existed at load";
    // Starts a new throttled second, so that "d", set 0.1 s later, is held back and only the pause
    // can write it.
    DataHelper::SetInt("c", 3);
    Seconds(0.1);
    DataHelper::SetInt("d", 4);
    EXPECT_EQ(OnDisk().count("d"), 0u);
    driver.Pause();
    EXPECT_EQ(OnDisk().at("d"), "4") << "a pause writes what the throttle held back";
}

namespace {

// Runs in the forked child until it is killed. State n holds seq = n and key_k = n * 1000 + k, so
// key_7 of state 3 is 3007; as k stays below 1000, each value tells which state it came from.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    for (int n = 0;; ++n) {
        std::map<std::string, std::string> state;
        state["seq"] = std::to_string(n);
        for (int k = 0; k < 200; ++k) state["key_" + std::to_string(k)] = std::to_string(n * 1000 + k);
        // _exit leaves without running the exit handlers and static destructors inherited from the
        // test process.
        if (!DataHelper::WriteStoreFile(path, state)) _exit(3);
        // The number is sent only after the save has returned, so whatever the parent reads was
        // already saved.
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// The environment variable raises or lowers the number of rounds; text that is not a positive
// number falls back to 100.
int Iterations() {
    if (const char* text = std::getenv("BULWARK_CRASH_ITERATIONS")) {
        const int n = std::atoi(text);
        if (n > 0) return n;
    }
    return 100;
}

}  // namespace

TEST(AdStoreCrash, AProcessKilledWhileSavingLeavesOneWholeStateItHadSaved) {
    const fs::path dir = testutil::FreshDir("ad-store-crash");
    const std::string path = (dir / DataHelper::kFileName).string();
    // A fixed seed gives the same series of delays in every run, though the point where the kill
    // lands still varies.
    std::mt19937 rng(20240502);
    for (int round = 0; round < Iterations(); ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(path, pipeFds[1]);
        }
        // The parent must drop its own write end, or the read loop below would never see the end
        // of the pipe.
        close(pipeFds[1]);
        // Between 0.2 and 15 ms, so a kill may come before the first save or in the midst of a
        // later one.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 15000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int last = -1, n;
        while (read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
        close(pipeFds[0]);
        // The file outlives the rounds, so it can be absent only while no child has yet completed
        // a save.
        if (!fs::exists(path)) {
            EXPECT_EQ(last, -1) << "a reported save left no file (round " << round << ")";
            continue;
        }
        std::string error;
        auto state = DataHelper::ReadStoreFile(path, error);
        ASSERT_TRUE(state.has_value()) << error;
        ASSERT_TRUE(error.empty()) << "round " << round << ": " << error;
        ASSERT_EQ(state->size(), 201u) << "round " << round;
        const int seq = std::stoi(state->at("seq"));
        // seq may be ahead of last: a child killed after saving state 5 but before reporting it
        // leaves last at 4. If nothing was reported, last is -1 and an earlier round's file
        // passes.
        EXPECT_GE(seq, last) << "a reported save is never lost";
        for (int k = 0; k < 200; ++k)
            ASSERT_EQ(state->at("key_" + std::to_string(k)), std::to_string(seq * 1000 + k)) << "one state, never a mix";
    }
}
