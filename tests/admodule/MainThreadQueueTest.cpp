/*
 * Checks the queue that brings work from other threads and from timers onto the main thread, one
 * action a frame. Actions come in through Handler::ExecuteOnMainThread or from a GHandler timer
 * when it fires, and run only while the test drives frames. The tests record the frame in which
 * each action ran, and so can check order, spacing, stopped timers, exceptions and the shutdown of
 * an engine with timers still waiting.
 */
#include "admodule/GHandler.h"
#include "admodule/Handler.h"
#include "tests/admodule/AdFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace adtest;

namespace {

class QueueTest : public AdTest {
protected:
    // Creates the handler on the main thread, before a test queues anything or starts a thread.
    QueueTest() { Handler::Instance(); }
    std::uint64_t Frame() { return engine.GetClock().GetFrameCount(); }
};

}  // namespace

TEST_F(QueueTest, ProducersOnOtherThreadsHaveEachActionRunOnceInTheirOrderOneAFrame) {
    constexpr int kProducers = 4;
    constexpr int kEach = 150;
    struct Ran {
        int producer, seq;
        std::uint64_t frame;
        std::thread::id thread;
    };
    std::vector<Ran> ran;  // touched only by the actions, on the main thread
    std::atomic<int> started{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            ++started;
            for (int i = 0; i < kEach; ++i) {
                // p and i are captured by value, because the loop has moved on by the time the
                // action runs.
                Handler::ExecuteOnMainThread([&, p, i] { ran.push_back({p, i, Frame(), std::this_thread::get_id()}); });
                // Gives way now and then, so the producers' actions are mixed rather than queued
                // in four solid blocks.
                if (i % 10 == 0) std::this_thread::yield();
            }
        });
    // The main thread runs frames while they queue (threads may take a while to start on a
    // busy machine, so the bound is wall time).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // At one action a frame, the 600 actions need at least 600 frames.
    while (ran.size() < kProducers * kEach) {
        Frames(1);
        if (std::chrono::steady_clock::now() > deadline) {
            // FAIL returns from the test, and destroying a thread that has not been joined would
            // end the process.
            for (auto& t : producers) t.join();
            FAIL() << "the queue stopped draining: " << ran.size() << " ran, " << State().queue.Count() << " queued";
        }
    }
    for (auto& t : producers) t.join();
    // Extra frames, in which an action run twice would show up in the count.
    Frames(5);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kProducers * kEach)) << "each action exactly once";
    // Holds the next sequence number expected from each producer; the order between producers is
    // left open.
    std::vector<int> next(kProducers, 0);
    for (std::size_t i = 0; i < ran.size(); ++i) {
        EXPECT_EQ(ran[i].seq, next[ran[i].producer]++) << "a producer's actions run in its order";
        EXPECT_EQ(ran[i].thread, std::this_thread::get_id()) << "on the main thread";
        if (i > 0) EXPECT_GT(ran[i].frame, ran[i - 1].frame) << "one action a frame";
    }
}

TEST_F(QueueTest, TimersFiringTogetherRunInConsecutiveFramesOldestFirstAndAStoppedOneNeverRuns) {
    std::vector<std::pair<char, std::uint64_t>> ran;
    // Captures the letter by value and the list by reference, so each timer leaves its own mark in
    // the shared list.
    auto record = [&](char c) { return [&, c] { ran.push_back({c, Frame()}); }; };
    ModuleTimer a = GHandler::WaitForMillSeconds(500, record('a'));
    ModuleTimer b = GHandler::WaitForMillSeconds(500, record('b'));
    ModuleTimer c = GHandler::WaitForMillSeconds(500, record('c'));
    ModuleTimer d = GHandler::WaitForMillSeconds(500, record('d'));
    ModuleTimer early = GHandler::WaitForMillSeconds(100, record('x'));
    early.Stop();  // stopped before it fires
    Seconds(0.2);
    EXPECT_TRUE(ran.empty()) << "a stopped timer never queues its action";
    // Run up to the frame in which all four fire: the first runs there, the others wait.
    while (!a.HasFired()) Frames(1);
    EXPECT_TRUE(b.HasFired() && c.HasFired() && d.HasFired());
    ASSERT_EQ(ran.size(), 1u);
    c.Stop();  // fired, its action waits in the queue: it must still never run
    // Enough frames for b and d, with room for c's entry to be passed over.
    Frames(4);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[0].first, 'a');
    EXPECT_EQ(ran[1].first, 'b');
    EXPECT_EQ(ran[2].first, 'd');
    EXPECT_EQ(ran[1].second, ran[0].second + 1);
    // Only "later than b" is checked for d, not the exact frame, so the test doesn't depend on
    // whether the stopped c uses up a frame.
    EXPECT_GT(ran[2].second, ran[1].second);
}

TEST_F(QueueTest, AnActionQueuedByTheRunningActionWaitsForTheNextFrameAndAThrowingOneLeavesOneLine) {
    std::vector<std::uint64_t> frames;
    Handler::ExecuteOnMainThread([&] {
        frames.push_back(Frame());
        Handler::ExecuteOnMainThread([&] { frames.push_back(Frame()); });
        // Thrown after the inner action was queued, which must still run in the next frame.
        throw std::runtime_error("broken action");
    });
    Frames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    int lines = 0;
    for (const auto& w : warnings) lines += w.find("broken action") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(QueueTest, TimersCountTheEnginesRealTimeAlsoWhileTheGameIsAway) {
    int ran = 0;
    GHandler::WaitForMillSeconds(30000, [&] { ++ran; });
    Seconds(29.9);
    EXPECT_EQ(ran, 0);
    // Real time is now 34.9 s, past the 30 s mark, but the action must wait for a frame to run in.
    driver.AdvanceRealTime(5.0);  // in the background: real time goes on without frames
    EXPECT_EQ(ran, 0) << "nothing runs without a frame";
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST(QueueEnd, AnEngineEndingWithTimersPendingJoinsItsTimerThread) {
    for (int i = 0; i < 20; ++i) {
        engine::Engine engine;
        engine::GameDriver driver(engine);
        engine.Get<engine::Application>().isEditor = false;
        bulwark::ads::Handler::Instance();
        // The delays run from 0 to 490 ms. With i frames of 1/60 s, the last round covers about
        // 0.32 s, so some timers have fired and others are still waiting when the engine ends.
        for (int t = 0; t < 50; ++t) bulwark::ads::GHandler::WaitForMillSeconds(t * 10, [] {});
        driver.RunFrames(i);
    }
    // Getting here is the check: a timer thread left unjoined would end the process, and one that
    // never stopped would hang the loop.
    SUCCEED();
}
