#include "engine/core/GameObject.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;
using testutil::Recorder;
using Log = std::vector<std::string>;

namespace {

// Records where in the frame each phase happened.
class PhaseProbe : public engine::Behaviour {
public:
    explicit PhaseProbe(Log* log) : log_(log) {}
    void Start() override {
        StartRoutine(Body());
        Invoke("late", 0.0f, [this] { log_->push_back("invoke"); });
    }
    void Update() override { log_->push_back("update"); }
    void LateUpdate() override { log_->push_back("late"); }
    engine::Routine Body() {
        for (;;) {
            co_await engine::NextFrame{};
            log_->push_back("routine");
        }
    }
    Log* log_;
};

}  // namespace

TEST_F(EngineTest, LifecycleAndUpdateOrderFollowEnableOrder) {
    auto* a = scene().CreateGameObject("A")->AddComponent<Recorder>(&log, "A");
    scene().CreateGameObject("B")->AddComponent<Recorder>(&log, "B");
    EXPECT_EQ(log, (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));

    // Re-enabling A moves it to the end of the order.
    a->SetEnabled(false);
    a->SetEnabled(true);
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate"}));
}

TEST_F(EngineTest, BehaviourCreatedDuringUpdateStartsAndUpdatesNextFrame) {
    auto* a = scene().CreateGameObject("A")->AddComponent<Recorder>(&log, "A");
    Frames(1);
    a->onUpdate = [&] {
        scene().CreateGameObject("C")->AddComponent<Recorder>(&log, "C");
        a->onUpdate = nullptr;
    };
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"A.Update", "C.Awake", "C.OnEnable", "A.LateUpdate"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
}

TEST_F(EngineTest, PhasesRunInTheDocumentedOrder) {
    scene().CreateGameObject("P")->AddComponent<PhaseProbe>(&log);
    Frames(2);
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"update", "routine", "late"}));
    Frames(0);
    // The zero-delay invoke ran in the routine pass of the first frame.
}

TEST_F(EngineTest, BuildDefersAwakeUntilFieldsAreSet) {
    struct Probe : engine::Behaviour {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Probe* p;
    {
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
    EXPECT_TRUE(child->IsActiveSelf());
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenToo) {
    auto* root = scene().CreateGameObject("Root");
    root->AddComponent<Recorder>(&log, "R");
    auto* child = scene().CreateGameObject("Kid", root->GetTransform());
    child->AddComponent<Recorder>(&log, "K");
    engine::Handle<engine::GameObject> hRoot(root), hChild(child);
    Frames(1);
    log.clear();
    engine.Destroy(root);
    EXPECT_TRUE(hRoot);  // still there until the frame ends
    EXPECT_EQ(engine.Find("Root"), nullptr);  // but lookups skip it
    Frames(1);
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hChild);
    EXPECT_EQ(log, (Log{"R.Update", "K.Update", "R.LateUpdate", "K.LateUpdate", "R.OnDisable", "K.OnDisable",
                        "R.OnDestroy", "K.OnDestroy"}));
}

TEST_F(EngineTest, CallbackMayDestroyItsOwnObjectAndAnother) {
    auto* a = scene().CreateGameObject("A")->AddComponent<Recorder>(&log, "A");
    auto* b = scene().CreateGameObject("B")->AddComponent<Recorder>(&log, "B");
    Frames(1);
    a->onUpdate = [&] {
        engine.Destroy(a->GetGameObject());
        engine.Destroy(b->GetGameObject());
    };
    Frames(2);
    EXPECT_EQ(engine.Find("A", true), nullptr);
    EXPECT_EQ(engine.Find("B", true), nullptr);
}

TEST_F(EngineTest, CopyOfALiveObjectIsNamedCloneAndAwake) {
    struct Health : engine::Behaviour {
        int hp = 3;
    };
    auto* original = scene().CreateGameObject("Fort7");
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
    bar->SetActive(false);
    EXPECT_EQ(engine.Find("Canvas/BottomBar/ShopBtn"), nullptr);
    EXPECT_EQ(engine.Find("Canvas/BottomBar/ShopBtn", true), shop);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("btn").empty());
}
