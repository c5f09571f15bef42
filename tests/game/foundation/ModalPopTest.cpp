/*
 * Takes pops through opening and closing on a bare scene and follows the two things they share,
 * the pop count in Gold and the clock's time scale. Opening stops the game and adds to the count
 * at once; the count is given back when the closing tween has ended. The tweens run on real time,
 * so RunSeconds moves them although the game stands still. A pop that does not count pauses the
 * game all the same.
 */
#include "game/foundation/ModalPop.h"

#include "game/foundation/Gold.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;

namespace {

class ModalPopTest : public testutil::EngineTest {
protected:
    // The panel and the counting flag are set before the pop can be opened, and the object is left
    // inactive, as a closed pop is. The scene owns it; the returned pointer is valid until the
    // object is destroyed.
    ModalPop* MakePop(const char* name, bool counting = true) {
        auto* go = scene().CreateGameObject(name);
        auto* panel = scene().CreateGameObject("bg", go->GetTransform());
        auto* pop = go->AddComponent<ModalPop>();
        pop->panel = panel;
        pop->counting = counting;
        go->SetActive(false);
        return pop;
    }
    float PanelScale(ModalPop* pop) { return pop->panel->GetTransform()->GetLocalScale().x; }
    float TimeScale() { return engine.GetClock().GetTimeScale(); }
};

}  // namespace

TEST_F(ModalPopTest, OpensOnRealTimeWhileTheGameStandsStill) {
    ModalPop* pop = MakePop("Pop");
    pop->Open();
    EXPECT_TRUE(pop->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(Gold::PopCount(), 1);
    EXPECT_EQ(PanelScale(pop), 0.0f);
    driver.RunSeconds(0.15);
    EXPECT_EQ(pop->GetState(), ModalPop::State::Opening);
    EXPECT_GT(PanelScale(pop), 0.5f);  // out-back: well on its way at half time
    // In all 0.15 + 0.2 = 0.35 s, just past the 0.3 s that the tween lasts.
    driver.RunSeconds(0.2);
    EXPECT_EQ(pop->GetState(), ModalPop::State::Open);
    EXPECT_FLOAT_EQ(PanelScale(pop), 1.0f);
    // The pop opened before any time had run, so game time must still be exactly 0 although 0.35 s
    // of real time have passed.
    EXPECT_EQ(engine.GetClock().GetGameTime(), 0.0);

    pop->Close();
    driver.RunSeconds(0.35);
    EXPECT_EQ(pop->GetState(), ModalPop::State::Closed);
    EXPECT_FALSE(pop->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(PanelScale(pop), 1.0f);  // ready for the next opening
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Gold::PopCount(), 0);
}

TEST_F(ModalPopTest, DoublePressesCountOnce) {
    struct Case {
        const char* presses;  // o = open, c = close, w = wait 0.1 s
        int countAfter;
        ModalPop::State stateAfter;
    };
    // In "owwwwcc" the four waits finish the opening, the first c starts the closing and the
    // second changes nothing. No time runs after it, so the state is Closing and the count still
    // 1. The next row adds 0.4 s, which ends the closing and brings the count to 0.
    const Case cases[] = {
        {"oo", 1, ModalPop::State::Opening},
        {"owow", 1, ModalPop::State::Opening},
        {"owwwwcc", 1, ModalPop::State::Closing},
        {"owwwwccwwww", 0, ModalPop::State::Closed},
        {"owwwwcwcwwww", 0, ModalPop::State::Closed},
        {"owcwowwww", 1, ModalPop::State::Open},  // reopened while closing: still counted once
        {"cc", 0, ModalPop::State::Closed},       // a close of a closed pop changes nothing
    };
    for (const Case& c : cases) {
        // Some rows end with the pop open and the game paused. Count and time scale are global to
        // the cases, so both are reset before the next pop is made.
        Gold::SetPopCount(0);
        engine.GetClock().SetTimeScale(1.0f);
        ModalPop* pop = MakePop("Pop");
        for (const char* p = c.presses; *p; ++p) {
            if (*p == 'o') pop->Open();
            else if (*p == 'c') pop->Close();
            else if (*p == 'w') driver.RunSeconds(0.1);
        }
        EXPECT_EQ(Gold::PopCount(), c.countAfter) << c.presses;
        EXPECT_EQ(pop->GetState(), c.stateAfter) << c.presses;
        engine.Destroy(pop->GetGameObject());
        Frames(1);
    }
}

TEST_F(ModalPopTest, ClosingAnyPopResumesTheGame) {
    ModalPop* first = MakePop("First");
    ModalPop* second = MakePop("Second");
    ModalPop* quiet = MakePop("Sell", false);
    first->Open();
    second->Open();
    quiet->Open();
    driver.RunSeconds(0.4);
    EXPECT_EQ(Gold::PopCount(), 2);  // the sell pop pauses without counting
    EXPECT_EQ(TimeScale(), 0.0f);
    // Two pops are still open after this one, and the time scale returns to 1 nevertheless; the
    // count keeps track of the one that counts.
    second->Close();
    driver.RunSeconds(0.4);
    EXPECT_EQ(TimeScale(), 1.0f);  // the time scale is not counted
    EXPECT_EQ(Gold::PopCount(), 1);
    // Of these two closings just the first pop's takes a count back, 1 to 0. If the quiet pop
    // subtracted as well, one too many would go.
    quiet->Close();
    first->Close();
    driver.RunSeconds(0.4);
    EXPECT_EQ(Gold::PopCount(), 0);
}
