#include "engine/core/Time.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/RecorderKey.h"
#include "game/modes/BrickGuoQing.h"
#include "game/modes/GuoQing.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <vector>

using bulwark::BrickGuoQing;
using bulwark::GuoQing;
using testutil::CombatTest;

namespace {

class Holiday : public CombatTest {
protected:
    std::vector<BrickGuoQing*> HolidayBricks() {
        std::vector<BrickGuoQing*> out;
        engine.ForEachObject([&](engine::GameObject& go) {
            if (auto* b = go.GetComponent<BrickGuoQing>(); b && go.IsActiveInHierarchy() && !go.IsDestroyed()) out.push_back(b);
        });
        return out;
    }
    void BreakAll() {
        for (BrickGuoQing* b : HolidayBricks()) b->Hit(1.0f, nullptr);
        driver.RunFrames(1);
    }
};

TEST_F(Holiday, TheButtonShowsOnlyWhileTheDayOffersTheEvent) {
    BootQuiet();
    EXPECT_FALSE(GuoQing::Instance()->guoqing->IsActiveSelf()) << "\"guoqing\" 0: hidden";
}

TEST_F(Holiday, TwoFormationsThenTheWavesAndTheResultPop) {
    prefs().SetInt(bulwark::RecorderKey::guoqing, 1);
    double holiday = 0.0;  // an October holiday day, which the day's first start keeps on
    ASSERT_TRUE(engine::Time::ParseLocal("2025-10-03T12:00:00", holiday));
    engine.GetClock().SetWallClock(holiday);
    BootQuiet();
    GuoQing* event = GuoQing::Instance();
    ASSERT_TRUE(event->guoqing->IsActiveSelf());
    event->OnGuoQingBtn();
    driver.RunFrames(1);
    EXPECT_EQ(generator().guoqingState, 1);
    EXPECT_EQ(prefs().GetInt(bulwark::RecorderKey::guoqing), 0) << "used up for the day";
    EXPECT_FALSE(event->guoqing->IsActiveSelf());
    EXPECT_TRUE(event->starNumber->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(event->starNumber->text, "+0");
    const std::size_t first = HolidayBricks().size();
    EXPECT_GT(first, 10u);

    // A formation whose bricks stand keeps the event running.
    driver.RunSeconds(1.0);
    EXPECT_EQ(generator().guoqingState, 1);
    EXPECT_FALSE(generator().IsWaving());

    const int diamonds = bulwark::Diamond::ReadBalance();
    BreakAll();
    driver.RunSeconds(0.5);
    EXPECT_EQ(generator().guoqingState, 2) << "the second formation";
    EXPECT_GT(HolidayBricks().size(), 10u);
    const int starsAfterFirst = event->number;
    EXPECT_GT(starsAfterFirst, 0);
    EXPECT_LT(starsAfterFirst, static_cast<int>(first)) << "about 55 % pay a star";
    EXPECT_EQ(event->starNumber->text, "+" + std::to_string(starsAfterFirst));

    BreakAll();
    driver.RunSeconds(3.0);
    EXPECT_TRUE(generator().IsWaving()) << "the waves come back";
    EXPECT_FALSE(event->starNumber->GetGameObject()->IsActiveSelf());
    ASSERT_TRUE(event->pop->IsActiveSelf());
    EXPECT_EQ(event->popNumber->text, "+" + std::to_string(event->number));
    EXPECT_EQ(bulwark::Diamond::ReadBalance() - diamonds, event->number) << "a diamond per star";
    event->ClosePop();
    EXPECT_FALSE(event->pop->IsActiveSelf());
}

}  // namespace
