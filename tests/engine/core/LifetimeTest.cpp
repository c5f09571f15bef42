// Who owns an object and when its memory goes: ownership follows the hierarchy across
// scenes, a dying subtree is freed exactly as it was when the destroy was asked for, and a
// scene frees nothing that is still reachable or still updated. Run under AddressSanitizer
// too (docs/qa.md): the broken forms of these cases read freed memory.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/common/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Handle;
using testutil::Recorder;

namespace {

// Keeps a copy of each log line, so a test can check that a refused operation was reported as well
// as ignored. The sink captures this, so it has to be removed before the fixture goes.
class Lifetime : public testutil::EngineTest {
protected:
    Lifetime() {
        sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~Lifetime() override { engine::Log::RemoveSink(sink_); }

    engine::Scene& persistent() { return engine.GetScenes().GetPersistentScene(); }
    // The call goes to the active test scene even when a parent is given; with a parent from
    // another scene, the tests below expect the object to land in the parent's scene instead.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return scene().CreateGameObject(name, parent ? parent->GetTransform() : nullptr);
    }
    [[nodiscard]] bool Logged(std::string_view part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Keeps the order of GetRoots, so the result can be compared with an expected root order.
    [[nodiscard]] std::vector<std::string> RootNames(const engine::Scene& s) const {
        std::vector<std::string> names;
        for (const GameObject* r : s.GetRoots()) names.push_back(r->GetName());
        return names;
    }

    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

/// Runs a hook from its lifecycle calls.
class Hooks : public engine::Behaviour {
public:
    // An empty function is skipped, so a test sets just the hook it needs.
    std::function<void()> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

}  // namespace

// Moving Ring must carry RingGlow across as well, though only Ring is reparented. Board then
// stands alone in its scene, and the persistent scene holds Keeper, Ring and RingGlow.
TEST_F(Lifetime, AChildMovedUnderAPersistentObjectSurvivesTheSceneWithEverythingBelowIt) {
    GameObject* keeper = Make("Keeper");
    engine.DontDestroyOnLoad(keeper);
    GameObject* board = Make("Board");
    GameObject* ring = Make("Ring", board);
    GameObject* glow = Make("RingGlow", ring);
    glow->AddComponent<Recorder>(&log, "Glow");

    ring->GetTransform()->SetParent(keeper->GetTransform());
    EXPECT_EQ(ring->GetScene(), &persistent());
    EXPECT_EQ(glow->GetScene(), &persistent());
    EXPECT_EQ(scene().GetObjectCount(), 1u);  // the board alone
    EXPECT_EQ(persistent().GetObjectCount(), 3u);

    const Handle<GameObject> boardHandle(board), glowHandle(glow);
    // Drops the Awake and OnEnable lines of the setup. Start still shows up below, because no
    // frame has run before the reload.
    log.clear();
    engine.GetScenes().ReloadActiveScene();
    Frames(1);
    EXPECT_FALSE(boardHandle);
    ASSERT_TRUE(glowHandle);
    EXPECT_EQ(engine.Find("RingGlow"), glow);
    EXPECT_EQ(engine.Find("Keeper/Ring/RingGlow"), glow);
    EXPECT_EQ(log, (std::vector<std::string>{"Glow.Start", "Glow.Update", "Glow.LateUpdate"}));
}

TEST_F(Lifetime, AChildMovedOutOfThePersistentSceneGoesWithItsNewScene) {
    GameObject* keeper = Make("Keeper");
    engine.DontDestroyOnLoad(keeper);
    // Made under a persistent parent, so made in the persistent scene.
    GameObject* loose = Make("Loose", keeper);
    loose->AddComponent<Recorder>(&log, "Loose");
    EXPECT_EQ(loose->GetScene(), &persistent());

    GameObject* board = Make("Board");
    // Leaving the persistent parent ends the protection: Loose now shares the scene and the fate
    // of Board.
    loose->GetTransform()->SetParent(board->GetTransform());
    EXPECT_EQ(loose->GetScene(), &scene());
    const Handle<GameObject> looseHandle(loose);
    log.clear();
    engine.GetScenes().ReloadActiveScene();
    // No frame runs after the reload, so the object must be gone and both of its end hooks called
    // by the time ReloadActiveScene returns.
    EXPECT_FALSE(looseHandle);
    EXPECT_EQ(log, (std::vector<std::string>{"Loose.OnDisable", "Loose.OnDestroy"}));
    // The former parent must hold no pointer to the freed child, and Keeper alone is counted in
    // its scene.
    EXPECT_EQ(keeper->GetTransform()->GetChildCount(), 0);
    EXPECT_EQ(persistent().GetObjectCount(), 1u);
    EXPECT_EQ(engine.Find("Loose"), nullptr);
}

// The parent decides the scene both for Instantiate and for CreateGameObject called on another
// scene. Shine has no say of its own: it is copied below Coin and must follow it.
TEST_F(Lifetime, CopiesAndObjectsMadeUnderAnotherScenesParentLiveInThatScene) {
    GameObject* keeper = Make("Keeper");
    engine.DontDestroyOnLoad(keeper);
    GameObject* original = Make("Coin");
    Make("Shine", original);
    GameObject* copy = engine.Instantiate(original, keeper->GetTransform());
    GameObject* made = Make("Label", keeper);
    for (GameObject* go : {copy, copy->GetTransform()->GetChild(0)->GetGameObject(), made})
        EXPECT_EQ(go->GetScene(), &persistent()) << go->GetName();

    engine.GetScenes().ReloadActiveScene();
    Frames(1);
    // The root of a copy gets "(Clone)" after its name, while the child below keeps the plain one.
    // The original Coin went with the reload, so these paths can only lead to the persistent
    // objects.
    EXPECT_EQ(engine.Find("Keeper/Coin(Clone)/Shine"), copy->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_EQ(engine.Find("Keeper/Label"), made);
}

// A dying subtree neither loses nor gains members, whenever the move is tried: from an
// OnDisable or an OnDestroy of the dying object, or in the frame between the destroy and
// its end. Leaving would free a child that a surviving object still points at.
TEST_F(Lifetime, ADyingSubtreeRefusesToLoseOrGainMembers) {
    // SameFrame makes the move right after Destroy returns, before the frame that finishes the
    // object; the other two make it from inside the hook.
    enum class When { OnDisable, OnDestroy, SameFrame };
    // The first two try to take the child out of the dying subtree, the last two try to put an
    // object into it.
    enum class Move { ChildUnderSurvivor, ChildToRoot, SurvivorUnderChild, MadeUnderChild };
    struct Case {
        When when;
        Move move;
    };
    // Covers 8 of the 12 pairings: moving the child under a survivor is tried at all three
    // moments, making a new object under it only from OnDestroy.
    const Case cases[] = {
        {When::OnDestroy, Move::ChildUnderSurvivor}, {When::OnDisable, Move::ChildUnderSurvivor},
        {When::SameFrame, Move::ChildUnderSurvivor}, {When::OnDestroy, Move::ChildToRoot},
        {When::SameFrame, Move::ChildToRoot},        {When::OnDestroy, Move::SurvivorUnderChild},
        {When::SameFrame, Move::SurvivorUnderChild}, {When::OnDestroy, Move::MadeUnderChild},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(round);
        // Survivors stay in the scene from round to round, so the round number keeps the names
        // that Find looks for distinct.
        const std::string n = std::to_string(round++);
        lines.clear();
        GameObject* survivor = Make("Survivor" + n);
        GameObject* doomed = Make("Doomed" + n);
        GameObject* child = Make("Child" + n, doomed);
        GameObject* grandchild = Make("Grandchild" + n, child);
        const Handle<GameObject> childHandle(child), grandchildHandle(grandchild), survivorHandle(survivor);
        Handle<GameObject> made;
        // Refers to the locals of this round, so the hook has to run before the iteration ends;
        // the destroy and the frame after it see to that.
        auto move = [&, c] {
            switch (c.move) {
                case Move::ChildUnderSurvivor: child->GetTransform()->SetParent(survivor->GetTransform()); break;
                case Move::ChildToRoot: child->GetTransform()->SetParent(nullptr); break;
                case Move::SurvivorUnderChild: survivor->GetTransform()->SetParent(child->GetTransform()); break;
                case Move::MadeUnderChild: made = Make("Made" + n, child); break;
            }
        };
        auto* hooks = doomed->AddComponent<Hooks>();
        if (c.when == When::OnDisable) hooks->onDisable = move;
        if (c.when == When::OnDestroy) hooks->onDestroy = move;
        Frames(1);

        engine.Destroy(doomed);
        if (c.when == When::SameFrame) move();
        Frames(1);

        // The outcome is the same whichever move was tried: the subtree dies whole and the
        // survivor remains a root without children.
        EXPECT_FALSE(childHandle);
        EXPECT_FALSE(grandchildHandle);
        ASSERT_TRUE(survivorHandle);
        EXPECT_EQ(survivor->GetTransform()->GetChildCount(), 0);
        EXPECT_EQ(survivor->GetTransform()->GetParent(), nullptr);
        EXPECT_EQ(engine.Find("Grandchild" + n), nullptr);
        // The lines were cleared at the start of the round, so the refusal must have been logged
        // by this case and not by an earlier one.
        EXPECT_TRUE(Logged("being destroyed"));
        if (c.move == Move::MadeUnderChild) {
            ASSERT_TRUE(made);  // refused as a child of the dying object, so left a root
            EXPECT_EQ(made->GetTransform()->GetParent(), nullptr);
            EXPECT_EQ(engine.Find("Made" + n), made.Get());
        }
        Frames(1);
    }
}

// An object created from OnDestroy during the teardown must not slip into the rebuilt scene or
// stay behind. Late still gets its hooks in matched pairs, with no Start or Update between them as
// no frame runs.
TEST_F(Lifetime, ObjectsMadeWhileTheirSceneGoesAreDestroyedWithIt) {
    Make("Spawner")->AddComponent<Hooks>()->onDestroy = [this] {
        scene().CreateGameObject("Late")->AddComponent<Recorder>(&log, "Late");
    };
    Frames(1);
    log.clear();
    engine.GetScenes().ReloadActiveScene();
    EXPECT_EQ(log, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.OnDisable", "Late.OnDestroy"}));
    Frames(2);  // nothing freed is left in the update order
    EXPECT_EQ(engine.Find("Late"), nullptr);
}

// Root order, sibling indices and the ForEach walk must agree after half the roots are gone and
// one has moved, while the update order stays independent of them.
TEST_F(Lifetime, RootsKeepTheirOrderThroughRemovalsAndReparenting) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 100; ++i) {
        roots.push_back(Make("R" + std::to_string(i)));
        roots.back()->AddComponent<Recorder>(&log, "R" + std::to_string(i));
    }
    Frames(1);
    // Takes out every second root, 50 of them, so gaps open along the whole list and the rest must
    // close up without changing order.
    for (int i = 1; i < 100; i += 2) engine.Destroy(roots[static_cast<std::size_t>(i)]);
    Frames(1);
    // R2 under R0 and back: it becomes the last root.
    roots[2]->GetTransform()->SetParent(roots[0]->GetTransform());
    roots[2]->GetTransform()->SetParent(nullptr);

    // The order is R0, R4, R6 and so on to R98, then R2 at the end.
    std::vector<std::string> expected;
    for (int i = 0; i < 100; i += 2)
        if (i != 2) expected.push_back("R" + std::to_string(i));
    expected.push_back("R2");
    EXPECT_EQ(RootNames(scene()), expected);
    const auto& now = scene().GetRoots();
    // The stored indices must follow the new positions: R4 goes from 4 to 1, R98 from 98 to 48,
    // and R2 ends at 49.
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i]->GetTransform()->GetSiblingIndex(), static_cast<int>(i));
    std::vector<std::string> visited;
    // No root has a child any more, so a walk over all objects gives exactly the root list.
    scene().ForEach([&](GameObject& go) { visited.push_back(go.GetName()); });
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(engine.Find("R98"), roots[98]);

    // The update order is the enable order, whatever happened to the roots.
    log.clear();
    Frames(1);
    std::vector<std::string> updates;
    // The dot in the suffix keeps "R4.LateUpdate" out, and cutting its 7 characters turns
    // "R4.Update" into "R4".
    for (const std::string& l : log)
        if (l.ends_with(".Update")) updates.push_back(l.substr(0, l.size() - 7));
    // R2 is second here although it is now the last root, since reparenting did not enable it
    // anew.
    std::vector<std::string> enabled;
    for (int i = 0; i < 100; i += 2) enabled.push_back("R" + std::to_string(i));
    EXPECT_EQ(updates, enabled);
}

// Routines and delayed calls are kept per owner; stopping one owner's must leave everyone
// else's, and a stale routine handle must not reach the routine that took its place.
TEST_F(Lifetime, StoppingOneOwnersRoutinesAndCallsLeavesTheOthers) {
    // Counts routine steps and delayed calls apart, so a test can see which of the two was
    // stopped. Awake sets up the repeating call once, while each enabling starts a new routine and
    // overwrites the handle.
    struct Worker : engine::Behaviour {
        int steps = 0, calls = 0;
        engine::RoutineHandle routine;
        void Awake() override { InvokeRepeating("Tick", 0.0f, 0.01f, [this] { ++calls; }); }
        void OnEnable() override { routine = StartRoutine(Loop(), "loop"); }
        engine::Routine Loop() {
            // Has no end of its own, so a status other than Running means that something stopped
            // it.
            for (;;) {
                co_await engine::NextFrame{};
                ++steps;
            }
        }
    };
    std::vector<Worker*> workers;
    std::vector<Handle<GameObject>> objects;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = Make("W" + std::to_string(i));
        objects.emplace_back(go);
        workers.push_back(go->AddComponent<Worker>());
    }
    Frames(2);
    // The workers fall into four groups of 10 by i % 4: 0 is deactivated, 1 destroyed, 2 loses its
    // delayed call and 3 is left alone. Neighbours in creation order thus get different treatment.
    for (int i = 0; i < 40; i += 4) objects[static_cast<std::size_t>(i)]->SetActive(false);       // routines stop
    for (int i = 1; i < 40; i += 4) engine.Destroy(objects[static_cast<std::size_t>(i)].Get());  // both stop
    for (int i = 2; i < 40; i += 4) workers[static_cast<std::size_t>(i)]->CancelInvoke("Tick");
    // Lets the destroys finish before the counters are sampled, so the three frames below measure
    // only what goes on afterwards.
    Frames(1);
    std::vector<int> steps(40), calls(40);
    // Group 1 is left out because its workers are freed by now and the raw pointers to them
    // dangle.
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 1) {
            steps[static_cast<std::size_t>(i)] = workers[static_cast<std::size_t>(i)]->steps;
            calls[static_cast<std::size_t>(i)] = workers[static_cast<std::size_t>(i)]->calls;
        }
    Frames(3);
    for (int i = 0; i < 40; ++i) {
        // The handle can still be asked about a destroyed object; the worker pointer cannot, hence
        // the continue before it is used.
        if (i % 4 == 1) {
            EXPECT_FALSE(objects[static_cast<std::size_t>(i)]);
            continue;
        }
        Worker* w = workers[static_cast<std::size_t>(i)];
        const int moreSteps = w->steps - steps[static_cast<std::size_t>(i)];
        const int moreCalls = w->calls - calls[static_cast<std::size_t>(i)];
        // NextFrame gives one step a frame, so three frames give 3, or 0 for the deactivated
        // group.
        EXPECT_EQ(moreSteps, i % 4 == 0 ? 0 : 3) << i;
        // The 0.01 s interval is shorter than a frame of 1/60 s, so the test asks only whether
        // calls went on, not how many. Group 0 must still have them: deactivation stops routines
        // but not delayed calls.
        EXPECT_EQ(moreCalls > 0, i % 4 != 2) << i;
        EXPECT_EQ(w->IsInvoking("Tick"), i % 4 != 2) << i;
        EXPECT_EQ(w->routine.GetStatus(), i % 4 == 0 ? engine::RoutineStatus::Stopped : engine::RoutineStatus::Running)
            << i;
    }

    // Re-enabled, worker 0 runs a new routine, perhaps in the old one's place: the old
    // handle stops nothing.
    const engine::RoutineHandle old = workers[0]->routine;
    // OnEnable runs here and writes the new handle into the same field, which is why the old one
    // was copied first.
    objects[0]->SetActive(true);
    workers[0]->StopRoutine(old);
    EXPECT_TRUE(workers[0]->routine.IsRunning());
    // A name counts within its owner only: worker 3 has a routine called "loop" too and must keep
    // it.
    workers[0]->StopRoutine("loop");
    EXPECT_EQ(workers[0]->routine.GetStatus(), engine::RoutineStatus::Stopped);
    EXPECT_TRUE(workers[3]->routine.IsRunning());
}
