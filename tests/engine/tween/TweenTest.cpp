/*
 * Runs tweens and sequences through the engine's frame loop and checks values, callbacks, loops,
 * kills and handles at exact frame counts. A test starts tweens through the Tweens functions,
 * advances time with Frames(n), then reads back the transform, component or local variable that
 * the tween writes. Frame counts follow from the durations at 60 frames a second, so 0.25 s is 15
 * frames and 0.5 s is 30; changing a duration means recounting the frames. Callbacks capture
 * locals of the test by reference, so no frame may run a tween whose captured locals have gone out
 * of scope.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/common/EngineFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::TweenHandle;

namespace {

// Serves both as the full length of a 0.5 s tween and as the halfway mark of a 1 s tween, so it
// has to agree with the fixture's frame step: 30 * 1/60 = 0.5.
constexpr int kHalfSecond = 30;  // frames of 1/60 s

class TweenTest : public testutil::EngineTest {
protected:
    // Sets the world position before a tween exists, so a tween that reads its start from the
    // transform begins at this point. The pointer is only good while the object lives; a test that
    // destroys the object and asks about it later needs an engine handle.
    engine::Transform* Make(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
        auto* t = scene().CreateGameObject(name)->GetTransform();
        t->SetPosition(position);
        return t;
    }
    // Gives access to the count of active tweens, which also catches leftovers that no handle in
    // the test points to.
    engine::TweenManager& tweens() { return engine.Get<engine::TweenManager>(); }
};

/// A component with a colour, standing in for the UI and render components.
class Tint : public engine::Component {
public:
    // Starts at opaque white, so a fade of the alpha to 0 has a real distance to cover.
    glm::vec4 color{1.0f};
};

}  // namespace

TEST_F(TweenTest, EveryEaseEndsExactlyOnTimeAndTheDefaultIsOutQuad) {
    // The cast from int relies on the Ease values running from 0 to kEaseCount - 1 without gaps. A
    // new ease is covered as soon as the count includes it.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        // Both locals are new in each pass, and the tween ends within the pass, so its captured
        // references do not outlive them.
        float value = 0.0f;
        int completions = 0;
        Tweens::DoFloat([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
            .SetEase(Ease(i))
            .OnComplete([&] { ++completions; });
        // Stops one frame short of the end: 29 of 30 frames must not complete, and the 30th must.
        Frames(kHalfSecond - 1);
        EXPECT_EQ(completions, 0) << i;
        Frames(1);
        // Compared exactly, not with a tolerance: the last step has to land on the end value
        // itself, whatever rounding the ease formula would leave.
        EXPECT_EQ(value, 10.0f) << i;
        EXPECT_EQ(completions, 1) << i;
    }
    // Halfway through, OutQuad is at 3/4 of the way and Linear at 1/2.
    auto* a = Make("A");
    auto* b = Make("B");
    // No SetEase here, so this one shows the default. At half time OutQuad gives 1 - 0.5 * 0.5 =
    // 0.75, hence x = 6 of 8, against 4 for the linear one.
    Tweens::DoMoveX(a, 8.0f, 1.0f);
    Tweens::DoMoveX(b, 8.0f, 1.0f).SetEase(Ease::Linear);
    Frames(kHalfSecond);
    EXPECT_NEAR(a->GetPosition().x, 6.0f, 1e-3f);
    EXPECT_NEAR(b->GetPosition().x, 4.0f, 1e-3f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStepCallbackSeesTheElapsedFraction) {
    auto* t = Make("T", {1, 2, 3});
    std::vector<float> fractions;
    Tweens::DoMove(t, {5, 2, 3}, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .OnUpdate([&](float f) { fractions.push_back(f); });
    // The delay of 0.25 s is 15 frames, so after 14 the object must not have moved and the step
    // callback must not have run.
    Frames(14);
    EXPECT_EQ(t->GetPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(fractions.empty());
    // Brings the total to 30 frames, or 0.5 s. Less the delay that is 0.25 s of a 0.5 s move, so
    // the fraction is 0.5 and x is 1 + 4 * 0.5 = 3. Frames 15 to 30 each report once, which makes
    // 16 calls.
    Frames(16);
    EXPECT_NEAR(t->GetPosition().x, 3.0f, 1e-4f);
    ASSERT_EQ(fractions.size(), 16u);  // from the step that ended the delay
    EXPECT_NEAR(fractions.back(), 0.5f, 1e-4f);
    // Frame 45 is delay plus duration, 0.75 s. The last fraction is exactly 1, with no overshoot
    // from the frame step.
    Frames(15);
    EXPECT_EQ(fractions.back(), 1.0f);
    EXPECT_EQ(t->GetPosition(), glm::vec3(5, 2, 3));
}

TEST_F(TweenTest, LoopCountsAreTotalPlaysRestartJumpsBackYoyoTurnsAround) {
    // Each row gives the frames run since the start, the value expected then, and whether the last
    // play is over. One play is 30 frames: for 615 endless restart frames, 20 plays take 600 and
    // the other 15 are half a play, so 0.5.
    const struct {
        int loops;
        LoopType type;
        int frames;
        float value;
        bool completed;
    } cases[] = {
        {1, LoopType::Restart, 30, 1.0f, true},
        {0, LoopType::Restart, 30, 1.0f, true},     // 0 counts as one play
        {3, LoopType::Restart, 45, 0.5f, false},    // halfway through the second play
        {3, LoopType::Restart, 89, 29.0f / 30.0f, false},
        {3, LoopType::Restart, 90, 1.0f, true},
        {2, LoopType::Yoyo, 30, 1.0f, false},
        {2, LoopType::Yoyo, 45, 0.5f, false},       // on its way back
        {2, LoopType::Yoyo, 60, 0.0f, true},        // an even count of yoyo plays ends at the start
        {3, LoopType::Yoyo, 90, 1.0f, true},
        {-1, LoopType::Yoyo, 600, 0.0f, false},     // endless
        {-1, LoopType::Restart, 615, 0.5f, false},
    };
    for (const auto& c : cases) {
        // The tween reads its start from this variable, so it must be back at 0 for every row.
        float value = 0.0f;
        int completions = 0;
        TweenHandle h = Tweens::DoFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { ++completions; });
        Frames(c.frames);
        const std::string what = std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo " : " restart ") +
                                 std::to_string(c.frames);
        EXPECT_NEAR(value, c.value, 1e-4f) << what;
        EXPECT_EQ(completions, c.completed ? 1 : 0) << what;
        // Activity and completion are opposites here: a finished tween is inactive at once, and
        // one between two plays is still active.
        EXPECT_EQ(h.IsActive(), !c.completed) << what;
        // Endless and unfinished rows leave a tween that still refers to value and completions. It
        // has to be killed before these go out of scope, or the next row's frames would write
        // through dangling references.
        h.Kill();
        Frames(1);
    }
}

TEST_F(TweenTest, EndlessTweenCompletesOnlyWhenKilledWithCompletion) {
    auto* t = Make("Pulse");
    int completions = 0;
    TweenHandle h = Tweens::DoScale(t, 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // 645 frames at 30 a play are 21 whole plays and half of the next one.
    Frames(60 * 10 + 45);  // in the 22nd play, which runs backwards
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);
    // The callback runs inside this call, which is why the count is checked without a frame in
    // between.
    h.Complete();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    // The end of the current play: a yoyo's odd play ends back at the start.
    EXPECT_NEAR(t->GetLocalScale().x, 1.0f, 1e-5f);
    h.Complete();  // harmless on an ended tween
    Frames(1);
    EXPECT_EQ(h.Get(), nullptr);
    // Still 1: the second Complete did not run the callback again.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SequencePlaysAppendedJoinedInsertedAndCallbacksInTimeOrder) {
    auto* t = Make("T");
    std::vector<std::string> log;
    auto& seq = Tweens::NewSequence();
    // In seconds: x moves from 0 to 0.5 with the scale joined beside it, the interval lasts until
    // 0.75, its callback runs there, and the move back takes 0.75 to 1.25. The inserted y move
    // covers 0.25 to 0.5 and "early" sits at 0.1. Neither insert reaches past the end, so the
    // length stays 1.25.
    seq.Append(Tweens::DoMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::DoScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("interval over"); })
        .Append(Tweens::DoMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("back"); }))
        .Insert(0.25f, Tweens::DoMoveY(t, 4.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.1f, [&] { log.push_back("early"); });
    seq.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.GetDuration(), 1.25f);

    // 15 frames are 0.25 s: x is halfway to 10, the scale halfway from 1 to 2, and only the
    // callback at 0.1 s has run.
    Frames(15);
    EXPECT_NEAR(t->GetPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(t->GetLocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(t->GetPosition().y, 0.0f, 1e-4f);  // inserted at 0.25 s: starts now
    EXPECT_EQ(log, (std::vector<std::string>{"early"}));
    Frames(15);
    EXPECT_EQ(t->GetPosition(), glm::vec3(10, 4, 0));
    EXPECT_EQ(t->GetLocalScale(), glm::vec3(2.0f));
    // Frame 44 is about 0.733 s, just inside the interval. The next frame reaches 0.75 s and its
    // callback.
    Frames(14);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "interval over");
    // The last move reads its start when it begins, where the first one left the object.
    Frames(15);
    EXPECT_NEAR(t->GetPosition().x, 5.0f, 1e-4f);
    Frames(15);
    EXPECT_EQ(t->GetPosition().x, 0.0f);
    // The child's own completion comes before that of the sequence, although both fall on the same
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "interval over", "back", "done"}));
}

TEST_F(TweenTest, SequenceLoopsRewindTheirChildrenAndNestedLoopsCount) {
    // Two hops: up to 20 and back (a yoyo of two plays), then up to 10 and back.
    auto* coin = Make("Coin");
    int completions = 0;
    auto& hops = Tweens::NewSequence();
    // A looping child takes up the time of all its plays: 2 * 0.2 s for each hop, 0.8 s in total.
    // The checks fall every 12 frames, on the turning points, so the default ease does not affect
    // them.
    hops.Append(Tweens::DoLocalMoveY(coin, 20.0f, 0.2f).SetLoops(2, LoopType::Yoyo))
        .Append(Tweens::DoLocalMoveY(coin, 10.0f, 0.2f).SetLoops(2, LoopType::Yoyo));
    hops.OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(hops.GetDuration(), 0.8f);
    Frames(12);
    EXPECT_NEAR(coin->GetLocalPosition().y, 20.0f, 1e-4f);
    Frames(12);
    EXPECT_NEAR(coin->GetLocalPosition().y, 0.0f, 1e-4f);
    Frames(12);
    EXPECT_NEAR(coin->GetLocalPosition().y, 10.0f, 1e-4f);
    Frames(12);
    EXPECT_NEAR(coin->GetLocalPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(completions, 1);

    // A restarting sequence runs its callbacks again and starts each play from the start.
    auto* t = Make("T");
    int calls = 0;
    auto& loop = Tweens::NewSequence();
    // The callback sits at time 0 and takes no time, so one play is the 0.5 s of the move.
    loop.AppendCallback([&] { ++calls; }).Append(Tweens::DoMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear));
    loop.SetLoops(3);
    // The handle can be asked after the sequence has ended; the reference is not used past this
    // point.
    const TweenHandle loopHandle = loop;
    Frames(1);
    EXPECT_EQ(calls, 1);
    // 31 frames in total, one frame into the second play: the callback has run again, and x has
    // jumped back and moved 3 / 30 = 0.1.
    Frames(kHalfSecond);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(t->GetPosition().x, 0.1f, 1e-4f);
    // The 91 frames run so far exceed the three plays of 30, so the sequence is over and x rests
    // at the end, not at a fourth start.
    Frames(2 * kHalfSecond);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(t->GetPosition().x, 3.0f);
    EXPECT_FALSE(loopHandle.IsActive());
}

TEST_F(TweenTest, SequenceRefusesTweensThatCannotJoinIt) {
    auto* t = Make("T");
    std::vector<std::string> lines;
    // The sink captures lines by reference and must be removed before the test ends. It counts
    // whatever is logged until then, so keep other work out of this stretch.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    engine::Tween& started = Tweens::DoMoveX(t, 1.0f, 1.0f);
    // This frame is what makes the tween count as started; without it the first Append below would
    // be accepted.
    Frames(1);
    auto& seq = Tweens::NewSequence();
    // Each refused Append logs one line and adds nothing, so the duration stays 0. The second case
    // would make the sequence its own child.
    seq.Append(started);
    seq.Append(seq);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(seq.GetDuration(), 0.0f);
    EXPECT_TRUE(TweenHandle(started).IsActive());  // it runs on by itself
}

TEST_F(TweenTest, GameTimeTweensStopAtTimeScaleZeroRealTimeTweensGoOn) {
    auto* game = Make("Game");
    auto* real = Make("Real");
    int realDone = 0;
    Tweens::DoMoveX(game, 1.0f, 0.5f);
    // With SetUpdate(true) the delay runs on real time as well: 0.25 + 0.5 s are the 45 frames
    // below, all spent at time scale 0.
    Tweens::DoMoveX(real, 1.0f, 0.5f).SetDelay(0.25f).SetUpdate(true).OnComplete([&] { ++realDone; });
    engine::Time::SetTimeScale(0.0f);
    Frames(45);
    EXPECT_EQ(game->GetPosition().x, 0.0f);
    EXPECT_EQ(real->GetPosition().x, 1.0f);
    EXPECT_EQ(realDone, 1);
    engine::Time::SetTimeScale(2.0f);  // game time twice as fast
    // 15 frames at scale 2 are 0.5 s of game time, the whole length of the tween that had stood
    // still.
    Frames(15);
    EXPECT_EQ(game->GetPosition().x, 1.0f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweensWithOrWithoutCompletion) {
    auto* a = Make("A");
    auto* b = Make("B");
    int aDone = 0, bDone = 0;
    Tweens::DoMoveX(a, 10.0f, 1.0f).OnComplete([&] { ++aDone; });
    Tweens::DoScale(a, 3.0f, 1.0f).OnComplete([&] { ++aDone; });
    auto& seq = Tweens::NewSequence();  // a sequence that animates A goes with A's tweens
    seq.Append(Tweens::DoMoveY(a, 5.0f, 1.0f));
    Tweens::DoMoveX(b, 10.0f, 1.0f).OnComplete([&] { ++bDone; });
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // The two plain tweens and the sequence make 3. The move inside the sequence is not counted
    // again.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    const glm::vec3 stoppedAt = a->GetPosition();
    // With the 10 frames before, this passes the 1 s length: B's tween completes while A stays
    // where it was stopped.
    Frames(60);
    EXPECT_EQ(a->GetPosition(), stoppedAt);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b->GetPosition().x, 10.0f);

    Tweens::DoMoveX(a, -4.0f, 1.0f).OnComplete([&] { ++aDone; });
    Frames(5);
    // Killing with completion puts the end value in place and runs the callback before the call
    // returns, so no frame is needed before the checks.
    EXPECT_EQ(Tweens::Kill(a->GetGameObject(), true), 1);  // the object or its transform: the same target
    EXPECT_EQ(a->GetPosition().x, -4.0f);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(Tweens::Kill(a), 0);

    // Killing a tree takes the tweens of every descendant and of their components.
    auto* child = scene().CreateGameObject("Child", a)->GetTransform();
    auto* tint = child->GetGameObject()->AddComponent<Tint>();
    Tweens::DoMoveX(child, 1.0f, 1.0f);
    Tweens::DoValue<glm::vec4>(
        tint, [](Tint& c) { return c.color; }, [](Tint& c, const glm::vec4& v) { c.color = v; }, glm::vec4(0.0f),
        1.0f);
    // One tween targets the child's transform, the other its Tint component, and both are found
    // from the ancestor.
    EXPECT_EQ(Tweens::KillInChildren(a), 2);
    EXPECT_EQ(tweens().GetActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenAndTheEngineAreGone) {
    auto* t = Make("T");
    TweenHandle h = Tweens::DoMoveX(t, 1.0f, 0.1f);
    TweenHandle none;
    // A handle that was never assigned accepts Kill as a no-op and does not disturb other tweens.
    none.Kill();
    EXPECT_TRUE(h.IsActive());
    // 0.1 s is 6 frames, so the tween ends by itself and the later Kill(true) meets an ended
    // tween.
    Frames(6);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.Get(), nullptr);
    h.Kill(true);
    // A new tween may take the freed slot; the old handle still names nothing.
    TweenHandle next = Tweens::DoMoveX(t, 2.0f, 0.1f);
    EXPECT_EQ(h.Get(), nullptr);
    EXPECT_TRUE(next.IsActive());

    // Declared outside the block so that it outlives the second engine. Afterwards the handle must
    // answer, and accept Kill, without reaching into an engine that no longer exists.
    TweenHandle fromGoneEngine;
    {
        engine::Engine other;
        other.GetScenes().Register("S", [](engine::Scene&) {});
        other.GetScenes().LoadScene("S");
        auto* o = other.GetScenes().GetActiveScene()->CreateGameObject("O")->GetTransform();
        fromGoneEngine = Tweens::DoMoveX(o, 1.0f, 5.0f);
        EXPECT_TRUE(fromGoneEngine.IsActive());
    }
    EXPECT_FALSE(fromGoneEngine.IsActive());
    fromGoneEngine.Kill();
    EXPECT_TRUE(next.IsActive());
}

TEST_F(TweenTest, CompletionMayDestroyItsOwnTargetWhoseOtherTweensDieSilently) {
    auto* t = Make("T");
    // The callback and the later check go through this handle, which turns false once the object
    // is destroyed; t itself must not be used after that.
    engine::Handle<engine::GameObject> go(t->GetGameObject());
    int laterDone = 0;
    Tweens::DoMoveX(t, 1.0f, 0.5f).OnComplete([&] { engine.Destroy(go.Get()); });
    // Ends in the same frame, after the destroy was asked: it must not complete.
    Tweens::DoScale(t, 2.0f, 0.5f).OnComplete([&] { ++laterDone; });
    Tweens::DoMoveY(t, 1.0f, 2.0f).OnComplete([&] { ++laterDone; });
    Frames(kHalfSecond);
    EXPECT_FALSE(go);
    // Runs past the 2 s of the remaining move, so a tween that had survived its target would have
    // had time to complete.
    Frames(120);
    EXPECT_EQ(laterDone, 0);
    EXPECT_EQ(tweens().GetActiveCount(), 0u);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameTarget) {
    auto* t = Make("T");
    int secondDone = 0;
    Tweens::DoMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Kill(t);  // the usual "kill what runs, then start": must not hit the new one
        Tweens::DoMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++secondDone; });
    });
    Frames(kHalfSecond);
    // The new tween exists by now but has not stepped, so x is still the exact end of the first
    // one.
    EXPECT_EQ(t->GetPosition().x, 10.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Frames(1);  // a tween made in a frame takes its first step in the next one
    EXPECT_NEAR(t->GetPosition().x, 10.0f - 10.0f / 30.0f, 1e-4f);
    // With the one step above this makes 30, the full length of the second tween.
    Frames(kHalfSecond - 1);
    EXPECT_EQ(t->GetPosition().x, 0.0f);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, TargetDestroyedMidTweenEndsItWithoutCompletion) {
    auto* t = Make("T");
    auto* other = Make("Other");
    auto* tint = other->GetGameObject()->AddComponent<Tint>();
    int done = 0;
    TweenHandle move = Tweens::DoMoveX(t, 1.0f, 1.0f).OnComplete([&] { ++done; });
    auto& seq = Tweens::NewSequence();
    // This sequence has both a callback and a completion at its end, so done would show either one
    // running after its target is destroyed.
    seq.Append(Tweens::DoMoveX(other, 1.0f, 1.0f)).AppendCallback([&] { ++done; });
    seq.OnComplete([&] { ++done; });
    const TweenHandle seqHandle = seq;
    TweenHandle fade = Tweens::DoValue<float>(
        tint, [](Tint& c) { return c.color.a; }, [](Tint& c, const float& a) { c.color.a = a; }, 0.0f, 1.0f)
                           .OnComplete([&] { ++done; });
    Frames(10);
    engine.Destroy(t->GetGameObject());
    engine.Destroy(tint);  // the component alone: its object and the sequence live on
    Frames(1);
    EXPECT_FALSE(move.IsActive());  // an object asked to go stops its tweens at once
    Frames(1);
    EXPECT_FALSE(fade.IsActive());  // a lone component once it is gone, at the frame's end
    EXPECT_TRUE(seqHandle.IsActive());
    // Takes away the sequence's target while it is running. It must end without the appended
    // callback or the completion, even though the frames below pass its 1 s length.
    engine.Destroy(other->GetGameObject());
    Frames(120);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens().GetActiveCount(), 0u);
}

TEST_F(TweenTest, RelativeMovesOnOneObjectAddUp) {
    auto* t = Make("T", {1, 1, 1});
    // The three tweens overlap on one position. Each adds only its own change per step, since
    // writing an absolute position would wipe out what the others did. The results are start plus
    // offset: x 1 + 10, y 1 + 5, and z 1 + 2 + 100 with the push from outside.
    Tweens::DoMove(t, {10, 0, 0}, 1.0f).SetRelative().SetEase(Ease::OutBack);
    Tweens::DoMove(t, {0, 5, 0}, 0.5f).SetRelative().SetEase(Ease::InOutQuart);
    Tweens::DoMoveZ(t, 2.0f, 0.5f).SetRelative().SetDelay(0.25f);
    Frames(30);
    // Done at 0.5 s, while the z tween still runs until 0.75 s, so the push has to survive its
    // remaining steps.
    t->Translate({0, 0, 100});  // a change made from elsewhere is kept
    Frames(30);
    const glm::vec3 p = t->GetPosition();
    EXPECT_NEAR(p.x, 11.0f, 1e-4f);
    EXPECT_NEAR(p.y, 6.0f, 1e-4f);
    EXPECT_NEAR(p.z, 103.0f, 1e-4f);
}

TEST_F(TweenTest, PunchesAndShakesReturnToTheStart) {
    auto* t = Make("T", {2, 3, 4});
    t->SetLocalScale(glm::vec3(1.5f));
    t->SetLocalEulerAngles({0, 30, 0});
    const glm::quat rotation = t->GetLocalRotation();
    Tweens::DoPunchPosition(t, {0, 1, 0}, 0.5f, 10, 1.0f);
    Tweens::DoPunchScale(t, glm::vec3(0.2f), 0.5f, 8, 0.0f);
    Tweens::DoPunchRotation(t, {0, 0, 10}, 0.5f, 7, 1.0f);
    // The starting extremes lie beyond any expected reading, so the first frame replaces them.
    float maxY = 0.0f, minY = 10.0f, minScale = 10.0f;
    // Sampled in every frame because the swing shows only on the way; at the end everything is
    // back at the start.
    for (int i = 0; i < kHalfSecond; ++i) {
        Frames(1);
        maxY = std::max(maxY, t->GetPosition().y);
        minY = std::min(minY, t->GetPosition().y);
        minScale = std::min(minScale, t->GetLocalScale().x);
    }
    EXPECT_GT(maxY, 3.7f);                  // swings most of the way to the punch
    EXPECT_LT(minY, 2.7f);                  // elasticity 1: past the start the other way
    EXPECT_GE(minScale, 1.5f - 1e-5f);      // elasticity 0: never below the start
    EXPECT_NEAR(glm::distance(t->GetPosition(), glm::vec3(2, 3, 4)), 0.0f, 1e-5f);
    EXPECT_NEAR(t->GetLocalScale().x, 1.5f, 1e-5f);
    // Two quaternions of opposite sign are the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(t->GetLocalRotation(), rotation)), 1.0f, 1e-5f);

    // A shake along x only, snapped to whole units, fading out, back at the start.
    Tweens::DoShakePosition(t, 0.5f, {30, 0, 0}, 10, 90.0f, true, true);
    bool moved = false;
    for (int i = 0; i < kHalfSecond; ++i) {
        Frames(1);
        const glm::vec3 off = t->GetPosition() - glm::vec3(2, 3, 4);
        // Without this a shake that did nothing would pass, since all the other checks only set
        // upper bounds.
        moved = moved || std::abs(off.x) > 1.0f;
        EXPECT_LE(std::abs(off.x), 30.0f + 1e-3f);
        EXPECT_NEAR(off.y, 0.0f, 1e-5f);
        EXPECT_NEAR(off.z, 0.0f, 1e-5f);
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(glm::distance(t->GetPosition(), glm::vec3(2, 3, 4)), 0.0f, 1e-4f);
    Tweens::DoShakeRotation(t, 0.6f, 30.0f, 10, 90.0f, true);
    Tweens::DoShakeScale(t, 1.0f, 1.0f);
    // Covers both shakes, of 36 and 60 frames.
    Frames(60);
    EXPECT_NEAR(std::abs(glm::dot(t->GetLocalRotation(), rotation)), 1.0f, 1e-4f);
    EXPECT_NEAR(t->GetLocalScale().x, 1.5f, 1e-4f);
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAndEndsAtTheCurrentOne) {
    auto* t = Make("Pop");
    t->SetLocalScale(glm::vec3(2.0f));
    // From swaps the ends: the scale jumps to 0 and the 2 it had before becomes the goal, reached
    // exactly after 12 frames although OutBack overshoots on the way.
    Tweens::DoScale(t, 0.0f, 0.2f).SetEase(Ease::OutBack).From();
    EXPECT_EQ(t->GetLocalScale(), glm::vec3(0.0f));  // at once, before the first frame
    Frames(12);
    EXPECT_EQ(t->GetLocalScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, ValuesOfComponentsRotationsAndPaths) {
    auto* t = Make("T");
    auto* tint = t->GetGameObject()->AddComponent<Tint>();
    Tweens::DoValue<glm::vec4>(
        tint, [](Tint& c) { return c.color; }, [](Tint& c, const glm::vec4& v) { c.color = v; },
        glm::vec4(1, 1, 1, 0), 0.5f)
        .SetEase(Ease::Linear);
    Tweens::DoRotate(t, {0, 90, 0}, 0.5f).SetEase(Ease::Linear);
    // The path begins at the object's current position, the origin, so it is 20 units long and
    // half the time ends at the corner (10, 0, 0).
    Tweens::DoPath(t, {{10, 0, 0}, {10, 10, 0}}, 1.0f).SetEase(Ease::Linear);
    Frames(kHalfSecond);
    EXPECT_NEAR(tint->color.a, 0.0f, 1e-5f);
    EXPECT_NEAR(t->GetEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(t->GetPosition(), glm::vec3(10, 0, 0)), 0.0f, 1e-3f);  // even speed
    Frames(kHalfSecond);
    EXPECT_NEAR(glm::distance(t->GetPosition(), glm::vec3(10, 10, 0)), 0.0f, 1e-4f);

    // Beyond 360: a full turn about Z, half of it halfway.
    auto* spin = Make("Spin");
    // The turn ends in the orientation it began with, so only the halfway reading of 180 degrees
    // proves that it took place.
    Tweens::DoLocalRotate(spin, {0, 0, 360}, 1.0f, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(kHalfSecond);
    EXPECT_NEAR(spin->GetLocalEulerAngles().z, 180.0f, 1e-2f);
    Frames(kHalfSecond);
    EXPECT_NEAR(std::abs(glm::dot(spin->GetLocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);

    // A smooth path passes through its points.
    auto* curve = Make("Curve");
    bool passed = false;
    // The position is sampled once a frame and can step over the point itself. The path is at
    // least 14.1 units over 60 frames, about 0.24 a step, hence the tolerance of 0.3.
    Tweens::DoPath(curve, {{5, 5, 0}, {10, 0, 0}}, 1.0f, engine::PathType::CatmullRom)
        .SetEase(Ease::Linear)
        .OnUpdate([&](float) { passed = passed || glm::distance(curve->GetPosition(), glm::vec3(5, 5, 0)) < 0.3f; });
    Frames(60);
    EXPECT_TRUE(passed);
    EXPECT_NEAR(glm::distance(curve->GetPosition(), glm::vec3(10, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, NullTargetsGiveADeadTweenAndALogLine) {
    std::vector<std::string> lines;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    int done = 0;
    // The setters must still work on the dead tween so that call chains need no null check.
    // Neither the delay nor the completion takes effect, and the whole chain logs one line.
    TweenHandle h = Tweens::DoMove(nullptr, {1, 1, 1}, 0.5f).SetDelay(1.0f).OnComplete([&] { ++done; });
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_FALSE(h.IsActive());
    // 90 frames are the 1 s delay plus the 0.5 s move, so a live tween would have completed by
    // now.
    Frames(90);
    EXPECT_EQ(done, 0);
}
