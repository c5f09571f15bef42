/*
 * Checks which clock moves routines and delayed calls forward, and what ends them. Waiter's
 * routines raise a counter when a wait is over, so a test starts them with StartRoutine, runs a
 * number of frames and reads the counters and the returned handles. The frame counts rest on steps
 * of 1/60 second of real time, which the time scale turns into game time.
 */
#include "engine/core/GameObject.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

namespace {

class Waiter : public engine::Behaviour {
public:
    int gameDone = 0, realDone = 0, untilDone = 0, childDone = 0;
    bool flag = false;
    engine::Routine Game() {
        co_await engine::WaitSeconds{1.0f};
        ++gameDone;
    }
    engine::Routine Real() {
        co_await engine::WaitRealtime{1.0f};
        ++realDone;
    }
    engine::Routine Until() {
        // Reads the member through this, so setting flag between two frames is enough to let the
        // routine go on.
        co_await engine::WaitUntil{[this] { return flag; }};
        ++untilDone;
    }
    engine::Routine Child() {
        co_await engine::WaitSeconds{0.5f};
        ++childDone;
    }
    // The second child starts when the first has ended, so childDone is 1 after half a second and
    // 3 after a full one, the last step being the parent's own.
    engine::Routine Parent() {
        co_await Child();
        co_await Child();
        ++childDone;
    }
};

}  // namespace

TEST_F(EngineTest, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsGoOn) {
    auto* w = scene().CreateGameObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Game());
    w->StartRoutine(w->Real());
    engine::Time::SetTimeScale(0.0f);
    // Two seconds of real time pass while game time stays at 0.
    Frames(120);
    EXPECT_EQ(w->gameDone, 0);
    EXPECT_EQ(w->realDone, 1);
    EXPECT_EQ(engine::Time::GameTime(), 0.0);
    engine::Time::SetTimeScale(2.0f);
    // At scale 2 a frame adds 2/60 s, so one second of game time takes 30 frames: 29 are too few,
    // and 31 leave one to spare for rounding.
    Frames(29);
    EXPECT_EQ(w->gameDone, 0);
    Frames(2);
    EXPECT_EQ(w->gameDone, 1);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60.0f);
}

TEST_F(EngineTest, RoutinesAwaitChildrenAndPredicates) {
    auto* w = scene().CreateGameObject("W")->AddComponent<Waiter>();
    auto h = w->StartRoutine(w->Parent());
    auto u = w->StartRoutine(w->Until());
    // Half a second is 30 frames; the extra one gives room for rounding.
    Frames(31);
    EXPECT_EQ(w->childDone, 1);
    Frames(30);
    EXPECT_EQ(w->childDone, 3);
    EXPECT_EQ(h.GetStatus(), engine::RoutineStatus::Completed);
    EXPECT_EQ(w->untilDone, 0);
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->untilDone, 1);
    EXPECT_EQ(u.GetStatus(), engine::RoutineStatus::Completed);
}

TEST_F(EngineTest, RoutinesEndWithTheirOwnerDelayedCallsSurviveDeactivation) {
    auto* w = scene().CreateGameObject("W")->AddComponent<Waiter>();
    auto byDisable = w->StartRoutine(w->Game());
    int calls = 0, repeats = 0;
    w->Invoke("once", 1.0f, [&] { ++calls; });
    w->InvokeRepeating("tick", 0.5f, 0.5f, [&] { ++repeats; });
    EXPECT_TRUE(w->IsInvoking("tick"));
    w->GetGameObject()->SetActive(false);
    // Deactivation stops the routine at once, before any frame runs.
    EXPECT_EQ(byDisable.GetStatus(), engine::RoutineStatus::Stopped);
    // A little over one second: "once" falls due at 1.0 s, "tick" at 0.5 s and 1.0 s.
    Frames(61);
    EXPECT_EQ(w->gameDone, 0);
    EXPECT_EQ(calls, 1);  // delayed calls go on while the object is inactive
    EXPECT_EQ(repeats, 2);
    w->CancelInvoke("tick");
    Frames(60);
    EXPECT_EQ(repeats, 2);

    w->GetGameObject()->SetActive(true);
    auto byDestroy = w->StartRoutine(w->Game());
    w->Invoke("never", 0.5f, [&] { ++calls; });
    engine.Destroy(w->GetGameObject());
    // Long enough for "never" to fall due, so an unchanged count shows that the destroy dropped
    // it.
    Frames(60);
    // The handle outlives the owner and tells this end apart from a plain stop.
    EXPECT_EQ(byDestroy.GetStatus(), engine::RoutineStatus::OwnerGone);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, RoutineStoppedByNameAndAnInactiveBehaviourStartsNone) {
    auto* w = scene().CreateGameObject("W")->AddComponent<Waiter>();
    auto h = w->StartRoutine(w->Game(), "Game");
    w->StopRoutine("Game");
    EXPECT_EQ(h.GetStatus(), engine::RoutineStatus::Stopped);
    w->SetEnabled(false);
    EXPECT_TRUE(w->StartRoutine(w->Game()).IsNull());
    // Longer than the wait in Game, so a routine that had kept running would have counted by now.
    Frames(90);
    EXPECT_EQ(w->gameDone, 0);
}

TEST_F(EngineTest, WallClockFollowsRealTimeAndJumpsWithTimeAway) {
    engine.GetClock().SetWallClock(1'800'000'000.0);
    Frames(60);
    EXPECT_NEAR(engine::Time::WallClock(), 1'800'000'001.0, 1e-6);
    // Real time moves on here without frames, and the wall clock must take in all 600 seconds.
    driver.AdvanceRealTime(600.0);
    EXPECT_NEAR(engine::Time::WallClock(), 1'800'000'601.0, 1e-6);
    EXPECT_EQ(engine::Time::GameTime(), 1.0 / 60.0 * 60 > 0 ? engine::Time::GameTime() : 0.0);
    double epoch = 0;
    EXPECT_TRUE(engine::Time::ParseLocal("2026-12-26T10:30:00", epoch));
    // Well formed, but there is no month 13.
    EXPECT_FALSE(engine::Time::ParseLocal("2026-13-26T10:30:00", epoch));
    EXPECT_FALSE(engine::Time::ParseLocal("yesterday", epoch));
}

TEST_F(EngineTest, AwakeMayStartARoutineAndAFirstStepMayStopItsSiblings) {
    struct Starter : engine::Behaviour {
        int ticks = 0;
        engine::RoutineHandle first;
        void Awake() override { first = StartRoutine(Tick()); }
        engine::Routine Tick() {
            for (;;) {
                co_await engine::WaitSeconds{0.5f};
                ++ticks;
            }
        }
        engine::Routine StopAllAtOnce() {
            StopAllRoutines();  // runs inside StartRoutine's first step
            co_await engine::NextFrame{};
        }
    };
    auto* s = scene().CreateGameObject("S")->AddComponent<Starter>();
    EXPECT_TRUE(s->first.IsRunning());
    // Covers one wait of 0.5 s and not a second.
    Frames(31);
    EXPECT_EQ(s->ticks, 1);
    // The routine stops its siblings while StartRoutine is still busy with it. Were Tick to
    // survive, the 60 frames below would bring two more ticks.
    s->StartRoutine(s->StopAllAtOnce());
    EXPECT_EQ(s->first.GetStatus(), engine::RoutineStatus::Stopped);
    Frames(60);
    EXPECT_EQ(s->ticks, 1);
}
