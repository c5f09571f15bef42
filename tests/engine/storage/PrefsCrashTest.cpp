#include "engine/storage/Prefs.h"

#include "tests/engine/storage/PrefsTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::Prefs;
namespace fs = std::filesystem;

namespace {

constexpr int kKeysPerFrame = 50;

int Iterations() {
    if (const char* text = std::getenv("BULWARK_CRASH_ITERATIONS")) {
        int n = std::atoi(text);
        if (n > 0) return n;
    }
    return 200;
}

/// The child: plays frames until it is killed, telling the parent each frame it committed.
/// Every frame rewrites all its keys, some frames start with a wipe, every tenth ends with
/// a checkpoint, so a kill can land in any kind of write.
[[noreturn]] void WriteFramesForever(const fs::path& file, int reportFd) {
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    Prefs prefs;
    if (!prefs.Open(file)) _exit(3);
    for (int n = prefs.GetInt("frame", -1) + 1;; ++n) {
        if (n % 7 == 0) prefs.DeleteAll();
        prefs.SetInt("frame", n);
        for (int i = 0; i < kKeysPerFrame; ++i) prefs.SetInt("k" + std::to_string(i), n);
        prefs.SetString("text", "frame " + std::to_string(n));
        prefs.SetFloat("stamp", 1798000000.25 + n);
        if (n % 2 == 1)
            prefs.SetInt("odd", 1);
        else
            prefs.DeleteKey("odd");
        prefs.CommitFrame();
        if (n % 10 == 9) prefs.Checkpoint();
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

/// Reads the frame numbers the child reported until it died; -1 when it reported none.
int LastReported(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(got));
    if (bytes.size() < sizeof(int)) return -1;
    int last;
    std::memcpy(&last, bytes.data() + (bytes.size() / sizeof(int) - 1) * sizeof(int), sizeof last);
    return last;
}

void RemoveStore(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file) += suffix);
}

}  // namespace

// A writer killed at a random moment leaves whole frames only: every key of a frame or
// none, never a frame it reported as committed missing, and never a file that needs moving.
TEST(PrefsCrash, KilledWriterLeavesOnlyWholeCommittedFrames) {
    prefs_test::ScratchDir dir;
    prefs_test::LogCapture log;
    const fs::path file = dir.Path() / "prefs.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> sleepMicros(0, 30000);

    const int iterations = Iterations();
    int floor = -1;  // the newest frame known to be committed
    int framesSeen = 0;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        // Now and then the writer starts without a file, so a kill also lands while creating it.
        if (iteration % 25 == 24) {
            RemoveStore(file);
            floor = -1;
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteFramesForever(file, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        const int reported = LastReported(fds[0]);
        close(fds[0]);

        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file));
        ASSERT_THAT(log.Warnings(), testing::IsEmpty()) << "iteration " << iteration;
        const int frame = prefs.GetInt("frame", -1);
        ASSERT_GE(frame, reported) << "iteration " << iteration << ": a reported commit was lost";
        ASSERT_GE(frame, floor) << "iteration " << iteration << ": an earlier commit was lost";
        if (frame < 0) {
            ASSERT_TRUE(prefs.All().empty()) << "iteration " << iteration;
            continue;
        }
        for (int i = 0; i < kKeysPerFrame; ++i)
            ASSERT_EQ(prefs.GetInt("k" + std::to_string(i), -1), frame) << "iteration " << iteration << ", k" << i;
        ASSERT_EQ(prefs.GetString("text"), "frame " + std::to_string(frame));
        ASSERT_EQ(prefs.GetFloat("stamp"), 1798000000.25 + frame);
        ASSERT_EQ(prefs.HasKey("odd"), frame % 2 == 1);
        ASSERT_EQ(prefs.All().size(), size_t(kKeysPerFrame + 3 + (frame % 2)));
        framesSeen += frame - floor;
        floor = frame;
    }
    // Guards against a writer that never got to commit, which would make all of this vacuous.
    EXPECT_GT(framesSeen, iterations);
}
