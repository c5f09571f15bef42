/*
 * Checks requests for the current time, whose answers come later. Request passes the question to a
 * source, the source's answer is held back, and the callback runs in a later frame on the main
 * thread, whichever thread answered. The cases use the engine's clock as source, switch the
 * service off, or put in a source that answers from a worker thread. The text of an answer is
 * parsed separately by ParseSeconds.
 */
#include "engine/platform/NetworkTime.h"

#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class NetworkTimeTest : public testutil::EngineTest {
protected:
    engine::NetworkTime& net() { return engine.Get<engine::NetworkTime>(); }
};

struct Got {
    int calls = 0;
    bool ok = false;
    std::string body;
};

// A source that answers later from a worker thread, as an HTTP client would.
class ThreadSource : public engine::NetworkTimeSource {
public:
    // Assigning to a thread that is still joinable ends the program, so one source serves a single
    // Fetch unless the worker has been joined in between.
    void Fetch(const std::string& address, Done done) override {
        asked = address;
        worker = std::thread([done = std::move(done)] { done(true, "t=1700000000"); });
    }
    ~ThreadSource() override {
        // A std::thread destroyed while joinable terminates the program; tests that joined already
        // skip this.
        if (worker.joinable()) worker.join();
    }
    std::string asked;
    std::thread worker;
};

}  // namespace

TEST_F(NetworkTimeTest, TheClockSourceAnswersOnALaterFrameWithTheWallClockInThePagesForm) {
    engine.GetClock().SetWallClock(1735689000.75);  // 2024-12-31 23:50 UTC
    Got got;
    // Counts up from the old value, so a second answer to the same request would show as 2.
    net().Request([&](bool ok, const std::string& body) { got = {got.calls + 1, ok, body}; });
    EXPECT_EQ(got.calls, 0);  // never inside the request
    EXPECT_EQ(net().GetPendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(got.ok);
    // The fraction is cut off, not rounded: .75 leaves the second unchanged.
    EXPECT_EQ(got.body, "unixtime=1735689000");
    EXPECT_EQ(engine::NetworkTime::ParseSeconds(got.body), 1735689000);
    EXPECT_EQ(net().GetPendingCount(), 0u);
    Frames(3);
    EXPECT_EQ(got.calls, 1);  // one answer a request
}

TEST_F(NetworkTimeTest, OffFailsEveryRequestAndOnAnswersAgain) {
    net().SetOnline(false);
    Got got;
    net().Request([&](bool ok, const std::string& body) { got = {got.calls + 1, ok, body}; });
    Frames(1);
    EXPECT_EQ(got.calls, 1);
    // Being offline does not swallow the request: the callback still runs on the next frame, with
    // false and an empty body.
    EXPECT_FALSE(got.ok);
    EXPECT_TRUE(got.body.empty());
    net().SetOnline(true);
    net().Request([&](bool ok, const std::string& body) { got = {got.calls + 1, ok, body}; });
    Frames(1);
    EXPECT_EQ(got.calls, 2);
    EXPECT_TRUE(got.ok);
}

TEST_F(NetworkTimeTest, AnAnswerFromAWorkerThreadIsHandedOverOnTheMainThreadAtTheSetAddress) {
    auto source = std::make_unique<ThreadSource>();
    ThreadSource* raw = source.get();
    net().SetSource(std::move(source));
    net().SetAddress("http://127.0.0.1:9/now");
    const auto main = std::this_thread::get_id();
    Got got;
    std::thread::id answeredOn;
    net().Request([&](bool ok, const std::string& body) {
        got = {got.calls + 1, ok, body};
        answeredOn = std::this_thread::get_id();
    });
    // After the join the worker has certainly answered, so the count of 0 below shows that the
    // answer waits for a frame. This needs Fetch to have started the worker inside Request.
    raw->worker.join();
    EXPECT_EQ(got.calls, 0);
    Frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(answeredOn, main);
    EXPECT_EQ(raw->asked, "http://127.0.0.1:9/now");
    EXPECT_EQ(got.body, "t=1700000000");
}

TEST_F(NetworkTimeTest, AnAnswerMayAskAgainAndThatAnswerComesNextFrame) {
    int calls = 0;
    // A std::function and not auto, because the lambda has to name itself to ask again.
    std::function<void(bool, const std::string&)> again = [&](bool, const std::string&) {
        if (++calls < 3) net().Request(again);
    };
    net().Request(again);
    Frames(1);
    // The request made inside the callback is not answered in the same frame; otherwise one frame
    // could run the whole chain.
    EXPECT_EQ(calls, 1);
    Frames(5);
    // The third call asks no more, so the remaining frames add nothing.
    EXPECT_EQ(calls, 3);
}

TEST(NetworkTimeParse, TenDigitsAfterTheFirstEqualsSignOrNothing) {
    struct Case {
        const char* body;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"unixtime=1735689000", 1735689000},
        {"a=b=17356890001234", std::nullopt},  // the first "=" counts
        {"x=17356890001234", 1735689000},      // further digits ignored
        {"x=173568900", std::nullopt},         // nine digits
        {"x=17356890a0", std::nullopt},
        {"1735689000", std::nullopt},
        {"", std::nullopt},
        {"=9999999999", 9999999999},           // beyond 32 bits
    };
    for (const auto& c : cases) EXPECT_EQ(engine::NetworkTime::ParseSeconds(c.body), c.seconds) << c.body;
    // The seconds are cut to 5 and padded with zeros to the ten digits that ParseSeconds requires.
    EXPECT_EQ(engine::ClockTimeSource::Body(5.9), "unixtime=0000000005");
}
