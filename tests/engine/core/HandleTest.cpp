/*
 * Checks that handles and raw ids stop resolving once their object is gone, even when a new object
 * takes the same slot. The fixture tests go through scene objects and frames, while the registry
 * test drives ids directly and forces a slot to its last generation. Two engines built one after
 * the other check that an id from the first means nothing to the second.
 */
#include "engine/core/GameObject.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

TEST_F(EngineTest, HandleReadsNullAfterDestroyAndAfterSlotReuse) {
    auto* a = scene().CreateGameObject("A");
    engine::Handle<engine::GameObject> h(a);
    const auto oldId = h.GetId();
    engine.Destroy(a);
    // The destroy is completed by the frame, so the handle is read after one has run.
    Frames(1);
    EXPECT_FALSE(h);
    // The freed slot is handed out again, with a new generation.
    auto* b = scene().CreateGameObject("B");
    engine::Handle<engine::GameObject> hb(b);
    EXPECT_FALSE(h);
    EXPECT_TRUE(hb);
    EXPECT_NE(hb.GetId(), oldId);
}

TEST(HandleRegistry, RetiresASlotInsteadOfWrappingItsGeneration) {
    engine::HandleRegistry registry;
    struct Dummy {
        int x;
    };
    // Register and unregister raw ids without objects: the registry only maps ids.
    auto id = registry.Register(nullptr);
    registry.Unregister(id);  // null object: ignored, slot keeps its generation
    // Serves as a non-null address to compare with; the test reads nothing through it as an
    // Object.
    engine::Object* fake = reinterpret_cast<engine::Object*>(&registry);
    auto a = registry.Register(fake);
    registry.Unregister(a);
    // One more step from the top 32-bit value would wrap, and ids from long ago could match again.
    registry.ForceGenerationForTest(a.index, 0xFFFFFFFFu);
    auto b = registry.Register(fake);
    EXPECT_EQ(b.index, a.index);
    registry.Unregister(b);
    auto c = registry.Register(fake);
    EXPECT_NE(c.index, b.index);  // the slot at the last generation is not reused
    EXPECT_EQ(registry.Resolve(b), nullptr);
    EXPECT_EQ(registry.Resolve(c), fake);
}

TEST(HandleRegistry, HandlesFromAnotherEngineNeverResolve) {
    engine::ObjectId stale;
    {
        engine::Engine first;
        first.GetScenes().Register("S", [](engine::Scene&) {});
        first.GetScenes().LoadScene("S");
        stale = first.GetScenes().GetActiveScene()->CreateGameObject("X")->GetId();
    }
    engine::Engine second;
    second.GetScenes().Register("S", [](engine::Scene&) {});
    second.GetScenes().LoadScene("S");
    auto* y = second.GetScenes().GetActiveScene()->CreateGameObject("Y");
    // Equal indices show that the null below comes from the rest of the id, not from an empty
    // slot.
    EXPECT_EQ(y->GetId().index, stale.index);
    EXPECT_EQ(second.GetHandles().Resolve(stale), nullptr);
}

TEST_F(EngineTest, SingletonInstanceIsNullOnceItsSceneIsGone) {
    struct Manager : engine::Behaviour {
        // Registering in Awake makes the instance available without running a frame.
        void Awake() override { engine::Engine::Current()->RegisterInstance(this); }
    };
    scene().CreateGameObject("Manager")->AddComponent<Manager>();
    EXPECT_NE(engine.GetInstance<Manager>(), nullptr);
    engine.GetScenes().Register("Other", [](engine::Scene&) {});
    engine.GetScenes().LoadScene("Other");
    EXPECT_EQ(engine.GetInstance<Manager>(), nullptr);
}
