/*
 * Checks the channel between the engine and its host: calls going out to host classes and messages
 * coming in to named receivers. Posted messages wait in a queue that a frame empties, so the cases
 * post, run Frames and then look at what the receivers collected. A receiver stays registered only
 * while the handle returned by AddReceiver lives, so the tests keep that handle in a variable.
 */
#include "engine/platform/HostBridge.h"

#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class HostBridgeTest : public testutil::EngineTest {
protected:
    engine::HostBridge& bridge() { return engine.Get<engine::HostBridge>(); }
};

// A host that knows one class and echoes every call back as a message.
class EchoHost : public engine::HostPlatform {
public:
    bool HasClass(std::string_view name) const override { return name == "org.test.Echo"; }
    // Does not look at cls, so it relies on the bridge to filter unknown classes. "twice" answers
    // directly; any other method posts its first argument back from inside the call. A missing
    // argument or one of the wrong type throws, through at or std::get.
    engine::HostValue CallStatic(std::string_view cls, std::string_view method, const std::vector<engine::HostArg>& args) override {
        calls.push_back(std::string(method));
        if (method == "twice") return std::int32_t{std::get<std::int32_t>(args.at(0)) * 2};
        engine::Engine::Current()->Get<engine::HostBridge>().Post("echo", std::string(method), std::get<std::string>(args.at(0)));
        return {};
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(HostBridgeTest, MessagesArriveNextFrameInOrderAndOnlyAtTheirReceiver) {
    std::vector<std::string> got;
    auto a = bridge().AddReceiver("a", [&](std::string_view m, const std::string& t) { got.push_back("a." + std::string(m) + ":" + t); });
    auto b = bridge().AddReceiver("b", [&](std::string_view m, const std::string& t) { got.push_back("b." + std::string(m) + ":" + t); });
    bridge().Post("a", "one", "1");
    // A message without a receiver is dropped, not kept for later, which is why the queue is empty
    // after the frame.
    bridge().Post("nobody", "lost", "x");
    bridge().Post("b", "two", "2");
    bridge().Post("a", "three", "3");
    EXPECT_TRUE(got.empty());  // nothing is delivered inside the call that posts
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"a.one:1", "b.two:2", "a.three:3"}));
    EXPECT_EQ(bridge().GetQueuedCount(), 0u);
}

TEST_F(HostBridgeTest, ALaterReceiverShadowsAnEarlierOneUntilItEnds) {
    std::vector<std::string> got;
    auto first = bridge().AddReceiver("r", [&](std::string_view, const std::string& t) { got.push_back("first " + t); });
    {
        // Lives only to the end of this block. Message "1" goes to it alone; once it is gone, "2"
        // reaches the first receiver again.
        auto second = bridge().AddReceiver("r", [&](std::string_view, const std::string& t) { got.push_back("second " + t); });
        bridge().Post("r", "m", "1");
        Frames(1);
    }
    bridge().Post("r", "m", "2");
    Frames(1);
    first.Reset();
    bridge().Post("r", "m", "3");
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"second 1", "first 2"}));
    EXPECT_FALSE(bridge().HasReceiver("r"));
}

TEST_F(HostBridgeTest, AReceiverMayEndItselfAndPostWhileItRuns) {
    int calls = 0;
    // Declared before it is assigned so that the callback can capture it by reference and end its
    // own registration.
    engine::HostBridge::Receiver once;
    once = bridge().AddReceiver("once", [&](std::string_view, const std::string&) {
        ++calls;
        once.Reset();  // a one-answer receiver
        // Runs after Reset and still uses the captures, so the bridge has to keep the callback
        // alive until it returns. The new message then finds no receiver, and the count stays at
        // 1.
        bridge().Post("once", "again", "");
    });
    bridge().Post("once", "first", "");
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HostBridgeTest, PostsFromOtherThreadsAreDeliveredOnTheMainThread) {
    std::vector<std::thread::id> seen;
    // The vector is filled without a lock, which works only because delivery happens on one
    // thread.
    auto r = bridge().AddReceiver("t", [&](std::string_view, const std::string&) { seen.push_back(std::this_thread::get_id()); });
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (int k = 0; k < 50; ++k) bridge().Post("t", "m", "");
        });
    // Joining first ensures that all 4 * 50 = 200 messages are queued before the single frame
    // delivers them.
    for (auto& w : workers) w.join();
    Frames(1);
    ASSERT_EQ(seen.size(), 200u);
    for (auto id : seen) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(HostBridgeTest, CallsReachTheHostOnlyForClassesItHas) {
    EXPECT_FALSE(bridge().HasClass("org.test.Echo"));
    // With no host set, a call gives back the empty value instead of failing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge().CallStatic("org.test.Echo", "twice", {std::int32_t{2}})));
    auto owned = std::make_unique<EchoHost>();
    // Ownership moves to the bridge below; this pointer is for looking at the calls while the host
    // is still set.
    EchoHost* host = owned.get();
    bridge().SetHost(std::move(owned));
    EXPECT_EQ(engine::HostBridge::AsInt(bridge().CallStatic("org.test.Echo", "twice", {std::int32_t{21}})), 42);
    // EchoHost would have answered 2 for this class as well, so the empty value and the single
    // logged call show that the bridge stopped it.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge().CallStatic("org.test.Other", "twice", {std::int32_t{1}})));
    EXPECT_EQ(host->calls, std::vector<std::string>{"twice"});
    // Typed reads fall back on a value of another type.
    EXPECT_EQ(engine::HostBridge::AsString(engine::HostValue{std::int32_t{3}}, "fallback"), "fallback");
    // A 32-bit value widens to a long, while the string read above does not convert numbers.
    EXPECT_EQ(engine::HostBridge::AsLong(engine::HostValue{std::int32_t{3}}), 3);
    bridge().SetHost(nullptr);
    EXPECT_FALSE(bridge().HasClass("org.test.Echo"));
}

TEST_F(HostBridgeTest, AReceiverOutlivingItsEngineEndsQuietly) {
    engine::HostBridge::Receiver survivor;
    {
        engine::Engine other;
        // The handle leaves the block, but its engine and bridge are destroyed at the closing
        // brace.
        survivor = other.Get<engine::HostBridge>().AddReceiver("x", [](std::string_view, const std::string&) {});
    }
    survivor.Reset();  // must not touch the gone bridge
    SUCCEED();
}
