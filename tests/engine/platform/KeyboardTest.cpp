/*
 * Checks that key reports made between frames are buffered and reach both listeners and queries at
 * the next frame.
 */
#include "engine/platform/Keyboard.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

TEST_F(EngineTest, KeysPressedBetweenFramesAreSeenByTheNextFrame) {
    auto& kb = engine.Get<engine::Keyboard>();
    std::vector<std::string> heard;
    const int id = kb.AddListener([&](engine::Key k) { heard.push_back(engine::Keyboard::Name(k)); });
    kb.Press(engine::Key::F5);
    kb.Press(engine::Key::F5);  // one press per frame, however often it is reported
    kb.Press(engine::Key::Escape);
    kb.TypeText("金1");
    EXPECT_FALSE(kb.WasPressed(engine::Key::F5));
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"F5", "Escape"}));
    EXPECT_TRUE(kb.WasPressed(engine::Key::F5));
    // IsDown holds until the release is processed, whereas WasPressed and the typed text last for
    // one frame.
    EXPECT_TRUE(kb.IsDown(engine::Key::F5));
    EXPECT_EQ(kb.GetTypedText(), "金1");
    kb.Release(engine::Key::F5);
    Frames(1);
    EXPECT_FALSE(kb.WasPressed(engine::Key::F5));
    EXPECT_FALSE(kb.IsDown(engine::Key::F5));
    EXPECT_TRUE(kb.GetTypedText().empty());
    kb.RemoveListener(id);
    kb.Press(engine::Key::F1);
    Frames(1);
    // Still the two entries from the first frame: a removed listener does not hear F1.
    EXPECT_EQ(heard.size(), 2u);
}
