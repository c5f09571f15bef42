/*
 * Pins down when the engine calls into game code: the phases of one frame, the effect of enabling,
 * creating and destroying objects, and what copies and lookups see. The order tests share the
 * fixture's `log`. Probes and recorders append an entry when called; the test sets up, usually
 * clears the log, runs frames and compares the whole list, so an extra or missing call fails just
 * like a swapped one. Requests such as Destroy and LoadScene are made first and judged by where
 * their effects land in the list.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "tests/common/EngineFixture.h"

#include <unistd.h>

#include <filesystem>

using testutil::EngineTest;
using testutil::Recorder;
using Log = std::vector<std::string>;

namespace {

// Logs each hook of the frame; ranked after every engine subsystem, so within a phase it
// runs after the engine's own work of that phase.
struct HookProbe : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game;
    // Null until the test sets it, so hooks that run before then record nothing.
    Log* log = nullptr;
    void OnInput() override { Add("input hooks"); }
    void OnTweens() override { Add("tween hooks"); }
    void OnPhysics() override { Add("physics hooks"); }
    void OnSceneUnloading(engine::Scene&) override { Add("scene unloading"); }
    // Reads the state of the preferences from inside the hook. "pending" here, together with no
    // pending changes once the frame is over, shows that the commit comes after these hooks.
    void OnEndFrame() override {
        Add(std::string("end-of-frame hooks, prefs ") +
            (engine::Engine::Current()->GetPrefs().HasPendingChanges() ? "pending" : "committed"));
    }
    void Add(std::string what) {
        if (log) log->push_back(std::move(what));
    }
};

// One behaviour that takes part in every phase: a press, routines in game and real time,
// a delayed call, a tween, a trigger zone; it writes a preference and asks for a scene.
class PhaseProbe : public engine::Behaviour {
public:
    explicit PhaseProbe(Log* log) : log_(log) {}
    void Start() override { log_->push_back("Start"); }
    void Update() override {
        // Keeps the settling frame quiet: without this check the first frame would already write
        // the preference and ask for the next scene.
        if (!armed) return;
        log_->push_back("Update");
        engine::Engine::Current()->GetPrefs().SetInt("frame", 1);
        // This is only a request. The expected list has LateUpdate, physics and the pending
        // destroys still running before the old scene is taken down.
        engine::Engine::Current()->GetScenes().LoadScene("Next");
    }
    void LateUpdate() override {
        if (armed) log_->push_back("LateUpdate");
    }
    void OnPointerDown(const engine::PointerEvent&) override { log_->push_back("input: press"); }
    void OnTriggerEnter(engine::Collider&) override { log_->push_back("trigger"); }
    void OnDestroy() override {
        if (armed) log_->push_back("scene objects go");
    }
    // Everything below waits for the next frame.
    void Arm() {
        armed = true;
        // The two waits and the delayed call are a millisecond long, which must be shorter than
        // one of the fixture's frames so that all three come due in the next one.
        StartRoutine(GameTimeWait());
        StartRoutine(RealTimeWait());
        Invoke("call", 0.001f, [this] { log_->push_back("delayed call (game time)"); });
        // The values do not matter: the getter is constant and the setter ignores its argument, as
        // its being called is the sign that tweens have run.
        engine::Tweens::DoFloat([] { return 0.0f; }, [this](float) { log_->push_back("tween"); }, 1.0f, 1.0f, this);
    }
    bool armed = false;

private:
    engine::Routine GameTimeWait() {
        co_await engine::WaitSeconds{0.001f};
        log_->push_back("routine (game time)");
    }
    engine::Routine RealTimeWait() {
        co_await engine::WaitRealtime{0.001f};
        log_->push_back("routine (real time)");
    }
    Log* log_;
};

// Created between frames, so its Start shows where a frame starts new behaviours: after the input
// hooks and before any Update.
class StartProbe : public engine::Behaviour {
public:
    explicit StartProbe(Log* log) : log_(log) {}
    void Start() override { log_->push_back("Start"); }
    Log* log_;
};

// Has its own entry so that the log tells an object destroyed on request from one that goes with
// its scene; the first comes before "scene unloading", the second after it.
class DestroyProbe : public engine::Behaviour {
public:
    explicit DestroyProbe(Log* log) : log_(log) {}
    void OnDestroy() override { log_->push_back("pending destroy"); }
    Log* log_;
};

}  // namespace

TEST_F(EngineTest, EveryPhaseOfAFrameRunsInTheDocumentedOrder) {
    // The process id keeps test processes that run at the same time from sharing a store.
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("bulwark-frame-order-" + std::to_string(::getpid())) / "prefs.db";
    std::filesystem::remove_all(file.parent_path());
    ASSERT_TRUE(engine.GetPrefs().Open(file));
    engine.GetScenes().Register("Next", [this](engine::Scene&) { log.push_back("next scene built"); });
    engine.Get<HookProbe>().log = &log;

    auto* zone = scene().CreateGameObject("Zone");
    zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* probe = zone->AddComponent<PhaseProbe>(&log);
    auto* visitor = scene().CreateGameObject("Visitor");
    visitor->AddComponent<engine::SphereCollider>();
    // Fifty units from the zone at the origin, so the settling frame has no overlap; moving it to
    // the origin later causes the trigger.
    visitor->GetTransform()->SetPosition({0, 0, 50});
    auto* doomed = scene().CreateGameObject("Doomed");
    doomed->AddComponent<DestroyProbe>(&log);
    auto& input = engine.Get<engine::EventSystem>();
    // Answers with the zone for every position, so the press needs no camera or ray to reach the
    // probe.
    input.SetScenePicker([zone](glm::vec2) { return zone; });
    // Uses up the probe's own Start while it is still unarmed, which leaves the Newcomer's as the
    // one "Start" in the frame under test.
    Frames(1);

    // Everything for the one frame under test, asked for between frames.
    input.PointerDown({10, 10});
    scene().CreateGameObject("Newcomer")->AddComponent<StartProbe>(&log);
    probe->Arm();
    visitor->GetTransform()->SetPosition({0, 0, 0});
    engine.Destroy(doomed);
    // Cleared after the requests, so whatever the log holds from here on happened inside the
    // frame. The press and the destroy must therefore have waited for it.
    log.clear();
    Frames(1);
    if (!engine.GetPrefs().HasPendingChanges()) log.push_back("prefs committed after the hooks");

    EXPECT_EQ(log, (Log{
                       "input: press",
                       "input hooks",
                       "Start",
                       "Update",
                       "routine (game time)",
                       "routine (real time)",
                       "delayed call (game time)",
                       "tween",
                       "tween hooks",
                       "LateUpdate",
                       "trigger",
                       "physics hooks",
                       "pending destroy",
                       "scene unloading",
                       "scene objects go",
                       "next scene built",
                       "end-of-frame hooks, prefs pending",
                       "prefs committed after the hooks",
                   }));
    engine.GetPrefs().Close();
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(EngineTest, LifecycleAndUpdateOrderFollowEnableOrder) {
    auto* a = scene().CreateGameObject("A")->AddComponent<Recorder>(&log, "A");
    scene().CreateGameObject("B")->AddComponent<Recorder>(&log, "B");
    // No frame has run yet: Awake and OnEnable come straight from adding the component, while
    // Start waits for the first frame.
    EXPECT_EQ(log, (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));

    // Re-enabling A moves it to the end of the order.
    a->SetEnabled(false);
    a->SetEnabled(true);
    log.clear();
    Frames(1);
    // Both phases follow the new order, and A gets no second Start.
    EXPECT_EQ(log, (Log{"B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(EngineTest, BehaviourCreatedDuringUpdateStartsAndUpdatesNextFrame) {
    auto* a = scene().CreateGameObject("A")->AddComponent<Recorder>(&log, "A");
    Frames(1);
    a->onUpdate = [&] {
        scene().CreateGameObject("C")->AddComponent<Recorder>(&log, "C");
        // Cleared so that later frames do not create another C.
        a->onUpdate = nullptr;
    };
    log.clear();
    Frames(1);
    // C wakes at once inside A's Update but gets neither Update nor LateUpdate in this frame; its
    // Start opens the next one, ahead of A's Update.
    EXPECT_EQ(log, (Log{"A.Update", "C.Awake", "C.OnEnable", "A.LateUpdate"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(EngineTest, BuildDefersAwakeUntilFieldsAreSet) {
    struct Probe : engine::Behaviour {
        int value = 0;
        // Starts at -1 so that an Awake that never ran differs from one that saw the default 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Probe* p;
    {
        // Holds back Awake for what is created while it lives; leaving the block releases it, by
        // which time `value` is 7.
        engine::BuildScope build(engine);
        p = scene().CreateGameObject("X")->AddComponent<Probe>();
        p->value = 7;
        EXPECT_FALSE(p->IsAwake());
    }
    EXPECT_EQ(p->seenInAwake, 7);
    EXPECT_TRUE(p->IsActiveAndEnabled());
}

TEST_F(EngineTest, InactiveObjectsWakeOnFirstActivationAndDeactivationDisablesChildren) {
    auto* parent = scene().CreateGameObject("Parent");
    parent->SetActive(false);
    auto* child = scene().CreateGameObject("Child", parent->GetTransform());
    child->AddComponent<Recorder>(&log, "C");
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"C.Awake", "C.OnEnable"}));
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (Log{"C.OnDisable"}));
    EXPECT_FALSE(child->IsActiveInHierarchy());
    // The child's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(child->IsActiveSelf());
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenToo) {
    auto* root = scene().CreateGameObject("Root");
    root->AddComponent<Recorder>(&log, "R");
    auto* child = scene().CreateGameObject("Kid", root->GetTransform());
    child->AddComponent<Recorder>(&log, "K");
    // Unlike the bare pointers, the handles can be tested after the objects are gone: they then
    // read as false.
    engine::Handle<engine::GameObject> hRoot(root), hChild(child);
    Frames(1);
    log.clear();
    engine.Destroy(root);
    EXPECT_TRUE(hRoot);  // still there until the frame ends
    EXPECT_EQ(engine.Find("Root"), nullptr);  // but lookups skip it
    Frames(1);
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hChild);
    // Both objects still get a full frame. Then the whole tree is disabled before any of it is
    // destroyed, parent before child in each step.
    EXPECT_EQ(log, (Log{"R.Update", "K.Update", "R.LateUpdate", "K.LateUpdate", "R.OnDisable", "K.OnDisable",
                        "R.OnDestroy", "K.OnDestroy"}));
}

TEST_F(EngineTest, CallbackMayDestroyItsOwnObjectAndAnother) {
    auto* a = scene().CreateGameObject("A")->AddComponent<Recorder>(&log, "A");
    auto* b = scene().CreateGameObject("B")->AddComponent<Recorder>(&log, "B");
    Frames(1);
    // B comes after A in the update order, so it is marked for destruction while the pass over the
    // behaviours is still on its way to it.
    a->onUpdate = [&] {
        engine.Destroy(a->GetGameObject());
        engine.Destroy(b->GetGameObject());
    };
    Frames(2);
    // Passing true includes inactive objects, so an object that was merely switched off would
    // still be found and fail the check.
    EXPECT_EQ(engine.Find("A", true), nullptr);
    EXPECT_EQ(engine.Find("B", true), nullptr);
}

TEST_F(EngineTest, CopyOfALiveObjectIsNamedCloneAndAwake) {
    struct Health : engine::Behaviour {
        int hp = 3;
    };
    auto* original = scene().CreateGameObject("Fort7");
    // Differs from the default of 3, so a copy built afresh without taking over the fields would
    // be noticed.
    original->AddComponent<Health>()->hp = 9;
    scene().CreateGameObject("RealTank", original->GetTransform());
    auto* copy = engine.Instantiate(original);
    EXPECT_EQ(copy->GetName(), "Fort7(Clone)");
    ASSERT_NE(copy->GetComponent<Health>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Health>()->hp, 9);
    EXPECT_TRUE(copy->GetComponent<Health>()->IsActiveAndEnabled());
    EXPECT_NE(copy->GetTransform()->Find("RealTank"), nullptr);
    EXPECT_NE(copy->GetComponent<Health>()->GetId(), original->GetComponent<Health>()->GetId());
}

TEST_F(EngineTest, LookupsByNamePathAndTag) {
    auto* canvas = scene().CreateGameObject("Canvas");
    auto* bar = scene().CreateGameObject("BottomBar", canvas->GetTransform());
    auto* shop = scene().CreateGameObject("ShopBtn", bar->GetTransform());
    shop->SetTag("btn");
    EXPECT_EQ(engine.Find("Canvas/BottomBar/ShopBtn"), shop);
    EXPECT_EQ(engine.Find("ShopBtn"), shop);  // a bare name searches below the roots
    EXPECT_EQ(canvas->GetTransform()->Find("BottomBar/ShopBtn"), shop->GetTransform());
    EXPECT_EQ(engine.FindGameObjectsWithTag("btn"), std::vector<engine::GameObject*>{shop});
    // Only the bar is switched off, yet the button below it drops out of lookups by path and by
    // tag; passing true still finds it.
    bar->SetActive(false);
    EXPECT_EQ(engine.Find("Canvas/BottomBar/ShopBtn"), nullptr);
    EXPECT_EQ(engine.Find("Canvas/BottomBar/ShopBtn", true), shop);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("btn").empty());
}
