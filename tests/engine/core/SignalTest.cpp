/*
 * Checks a signal whose listeners change while it runs, and subscriptions that are moved, copied
 * or kept longer than the signal. For the re-entry table each case gets its own Bench: Connect
 * attaches a, b and c, b runs the case's action at its first call, and the log of two emits shows
 * who was called and in what order. The other tests use listener counts and IsConnected to see
 * whether a connection has ended.
 */
#include "engine/core/Signal.h"
#include "engine/core/GameObject.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Signal;
using engine::Subscription;
using testutil::EngineTest;
using Log = std::vector<std::string>;

namespace {

// Three listeners "a", "b", "c" on one signal; each may do something to the others while
// the signal runs. The table says what, and what two emits in a row call.
struct Bench {
    // Held by pointer so that a listener can destroy the signal in the middle of an emit.
    std::unique_ptr<Signal<int>> signal = std::make_unique<Signal<int>>();
    // The first three belong to the listeners of the same name; late stays empty unless the action
    // of the case fills it.
    Subscription a, b, c, late;
    Log log;
    void (*duringB)(Bench&) = nullptr;  ///< what "b" does at its first call
};

struct ReentryCase {
    const char* name;
    void (*duringB)(Bench&);  ///< run by "b" at its first call
    Log firstEmit;
    Log secondEmit;
};

// The listeners keep a reference to t, so the Bench must stay where it is while they are
// connected. The order of connecting is the order of calls the table expects.
void Connect(Bench& t) {
    t.a = t.signal->Connect([&t](int v) { t.log.push_back("a" + std::to_string(v)); });
    // Copied into the listener, whose mutable body changes its own copy, so the flag lasts from
    // one emit to the next.
    bool first = true;
    t.b = t.signal->Connect([&t, first](int v) mutable {
        t.log.push_back("b" + std::to_string(v));
        // The flag is cleared before the action runs, or a nested emit would recurse without end.
        // The action comes last because it may end this listener or the whole signal.
        if (std::exchange(first, false)) t.duringB(t);
    });
    t.c = t.signal->Connect([&t](int v) { t.log.push_back("c" + std::to_string(v)); });
}

}  // namespace

// In the nested case Emit(1) logs a1 and b1, then b emits 9 and a9, b9 and c9 run before the outer
// emit goes on to c1. The second emit shows what the change left behind.
TEST(Signal, ListenersMayChangeTheSignalWhileItRuns) {
    const std::vector<ReentryCase> cases = {
        {"nothing", [](Bench&) {}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}},
        {"disconnects itself", [](Bench& t) { t.b.Reset(); }, {"a1", "b1", "c1"}, {"a2", "c2"}},
        {"disconnects a later one", [](Bench& t) { t.c.Reset(); }, {"a1", "b1"}, {"a2", "b2"}},
        {"disconnects an earlier one", [](Bench& t) { t.a.Reset(); }, {"a1", "b1", "c1"}, {"b2", "c2"}},
        {"connects one: it waits for the next emit",
         [](Bench& t) { t.late = t.signal->Connect([&t](int v) { t.log.push_back("n" + std::to_string(v)); }); },
         {"a1", "b1", "c1"},
         {"a2", "b2", "c2", "n2"}},
        {"connects one and disconnects it before it ever runs",
         [](Bench& t) {
             t.late = t.signal->Connect([&t](int v) { t.log.push_back("n" + std::to_string(v)); });
             t.late.Reset();
         },
         {"a1", "b1", "c1"},
         {"a2", "b2", "c2"}},
        {"disconnects everyone", [](Bench& t) { t.signal->DisconnectAll(); }, {"a1", "b1"}, {}},
        {"emits again: the nested emit runs everyone once",
         [](Bench& t) { t.signal->Emit(9); },
         {"a1", "b1", "a9", "b9", "c9", "c1"},
         {"a2", "b2", "c2"}},
        {"destroys the signal", [](Bench& t) { t.signal.reset(); }, {"a1", "b1"}, {}},
        {"moves its own subscription away",
         [](Bench& t) {
             // The connection passes through a local into late, so neither the emptied t.b nor the
             // end of moved may cut it, even while b itself is running.
             Subscription moved = std::move(t.b);
             t.late = std::move(moved);
         },
         {"a1", "b1", "c1"},
         {"a2", "b2", "c2"}},
    };
    for (const ReentryCase& k : cases) {
        SCOPED_TRACE(k.name);
        Bench t;
        t.duringB = k.duringB;
        Connect(t);
        t.signal->Emit(1);
        EXPECT_EQ(t.log, k.firstEmit);
        t.log.clear();
        // One case has destroyed the signal by now; its expected second log is empty.
        if (t.signal) t.signal->Emit(2);
        EXPECT_EQ(t.log, k.secondEmit);
    }
}

TEST(Signal, SubscriptionsEndWithTheirOwnerAndOutliveTheSignal) {
    Log log;
    auto signal = std::make_unique<Signal<const std::string&>>();
    {
        Subscription scoped = signal->Connect([&](const std::string& s) { log.push_back("scoped " + s); });
        EXPECT_TRUE(scoped.IsConnected());
        signal->Emit("x");
    }
    signal->Emit("y");  // the scoped one ended with its scope
    EXPECT_EQ(log, (Log{"scoped x"}));
    EXPECT_EQ(signal->GetListenerCount(), 0u);

    // A subscription that outlives its signal reads as disconnected and ends quietly.
    Subscription survivor = signal->Connect([&](const std::string&) { log.push_back("survivor"); });
    EXPECT_TRUE(signal->HasListeners());
    signal.reset();
    EXPECT_FALSE(survivor.IsConnected());
    survivor.Reset();
    // Ending a subscription that has already ended must do nothing.
    survivor.Reset();
}

TEST(Signal, MovingASubscriptionMovesTheConnection) {
    Signal<> signal;
    int calls = 0;
    Subscription first = signal.Connect([&] { ++calls; });
    Subscription second = std::move(first);
    EXPECT_FALSE(first.IsConnected());  // NOLINT: reading a moved-from subscription is defined
    EXPECT_TRUE(second.IsConnected());
    signal.Emit();
    EXPECT_EQ(calls, 1);

    // Assigning over a live subscription ends the old connection.
    Subscription other = signal.Connect([&] { calls += 10; });
    // The listener adding 1 is dropped and the one adding 10 taken over, so the next emit takes
    // calls from 1 to 11, not 12.
    second = std::move(other);
    signal.Emit();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(signal.GetListenerCount(), 1u);

    // A subscription kept in a container survives the container growing.
    std::vector<Subscription> many;
    // A growing vector moves its elements, and a move that cut the connection would lose
    // listeners. All 20 add 1 and second still adds 10, which makes 30.
    for (int i = 0; i < 20; ++i) many.push_back(signal.Connect([&] { ++calls; }));
    calls = 0;
    signal.Emit();
    EXPECT_EQ(calls, 30);
    // Destroying the subscriptions disconnects them, which leaves the one held by second.
    many.clear();
    EXPECT_EQ(signal.GetListenerCount(), 1u);
}

TEST_F(EngineTest, ACopiedListenerStartsUnsubscribedAndACopiedSignalEmpty) {
    Signal<> signal;
    int calls = 0;
    auto* original = scene().CreateGameObject("Label")->AddComponent<testutil::Subscriber>();
    original->subscription = signal.Connect([&] { ++calls; });
    // Instantiate copies the component together with its subscription. The copy must not share the
    // connection, or ending one of them would cut off the other; one emit therefore counts one
    // call.
    auto* copy = engine.Instantiate(original->GetGameObject())->GetComponent<testutil::Subscriber>();
    ASSERT_NE(copy, nullptr);  // still copyable with its subscription
    EXPECT_FALSE(copy->subscription.IsConnected());
    EXPECT_TRUE(original->subscription.IsConnected());
    signal.Emit();
    EXPECT_EQ(calls, 1);

    const Signal<> copied(signal);
    EXPECT_EQ(copied.GetListenerCount(), 0u);
    EXPECT_EQ(signal.GetListenerCount(), 1u);
}
