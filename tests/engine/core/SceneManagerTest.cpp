/*
 * Checks how scenes replace one another: a background load waits for permission before it builds
 * anything, and persistent objects stay while the scene's own are made anew.
 */
#include "engine/core/GameObject.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

TEST_F(EngineTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    int built = 0;
    engine.GetScenes().Register("Main", [&](engine::Scene& s) {
        ++built;
        s.CreateGameObject("Canvas");
    });
    auto op = engine.GetScenes().LoadSceneAsync("Main");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    // Two seconds of frames show that the load is really held, not just slow: the builder has not
    // run and the old scene is still active.
    Frames(120);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetName(), "Test");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetName(), "Main");
    EXPECT_NE(engine.Find("Canvas"), nullptr);
    // An unregistered name gives null instead of an operation that could never finish.
    EXPECT_EQ(engine.GetScenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(EngineTest, PersistentObjectsSurviveSceneChangesAndReload) {
    engine.GetScenes().Register("Main", [](engine::Scene& s) { s.CreateGameObject("Board"); });
    engine.GetScenes().LoadScene("Main");
    auto* keeper = scene().CreateGameObject("Keeper");
    scene().CreateGameObject("KeeperChild", keeper->GetTransform());
    engine.DontDestroyOnLoad(keeper);
    // Tells the old Board from the one the builder makes on reload, which Find would return under
    // the same name.
    engine::Handle<engine::GameObject> board(engine.Find("Board"));
    engine.GetScenes().ReloadActiveScene();
    EXPECT_FALSE(board);
    EXPECT_NE(engine.Find("Board"), nullptr);
    EXPECT_NE(engine.Find("Keeper/KeeperChild"), nullptr);
    EXPECT_TRUE(engine.ProcessFlag("created") == false);
    // The call returns something assignable, and a flag that was not set before reads false.
    engine.ProcessFlag("created") = true;
    EXPECT_TRUE(engine.ProcessFlag("created"));
}
