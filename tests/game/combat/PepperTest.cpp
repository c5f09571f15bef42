/*
 * Works the pepper button through pointer input, and drops bombs by hand, to check charges,
 * recharge, blast and the bomb hint. A press with a whole charge makes a bomb copy and a ground
 * marker, and a drag over the field moves both. A release there spends a charge and lets the bomb
 * fall, and the blast follows after a short delay of game time. Charges are held in two counts,
 * battle and extra, kept in the button and in the saved values, so a test sets the saved values
 * before the boot that reads them.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/Pepper.h"
#include "game/combat/PepperBomb.h"
#include "game/foundation/RecorderKey.h"
#include "game/progression/League.h"
#include "game/progression/SelectBuffPop.h"
#include "game/tutorial/GuideManager.h"
#include "tests/common/CombatFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::Pepper;
using bulwark::PepperBomb;
using bulwark::RecorderKey;

namespace {

// Gives the key under which a buff's strength is saved. PepperBomb::Damage sees a new value
// without another boot; the recharge test writes its buffs before booting.
std::string Buff(int type) { return bulwark::IndexedKey::PlayerBuffData.At(type); }

/// The main scene with the pepper button driven through the real input routing.
class PepperTest : public testutil::CombatTest {
protected:
    PepperTest() { engine::InstallPointerRoute(driver, engine); }

    void BootWith(float battle, float extra) {
        // Written before the boot because the button takes its charges from here as it starts.
        // They are floats, so part of a charge can be saved too.
        prefs().SetFloat(RecorderKey::BattlePepper, battle);
        prefs().SetFloat(RecorderKey::ExtraPepper, extra);
        BootQuiet();
    }
    Pepper& pepper() { return *Pepper::Instance(); }

    /// A zombie that stands still at `at`, so the distance to a blast is exact.
    bulwark::Zombie* Standing(const glm::vec3& at, float hp) {
        bulwark::Zombie* z = Spawn(at, hp);
        // A null from Spawn is passed on, so callers check the result before using it.
        if (z) {
            z->speed = 0.0f;
            // Placed again after the spawn: the cases 0.01 away from the blast's rim need the
            // exact position.
            z->GetTransform()->SetPosition(at);
        }
        return z;
    }

    /// A bomb of `level` dropped by hand so that it lands exactly on `target`.
    PepperBomb* DropAt(const glm::vec3& target, int level = 0) {
        // The bomb comes from the button's template, so a scene must be booted first, but the
        // button takes no part in the drop and no charge is spent.
        engine::GameObject* go = engine.GetTemplates().Instantiate(pepper().pepperObj);
        auto* bomb = go->GetComponent<PepperBomb>();
        bomb->SetLevel(level);
        bomb->SetEnable(true);
        // This is the offset that a dragged bomb keeps from its marker, so the fall ends on the
        // target and distances can be measured from there.
        go->GetTransform()->SetPosition(target + glm::vec3(0.0f, Pepper::kHoverUp, Pepper::kHoverBack));
        bomb->DoBomb();
        return bomb;
    }

    [[nodiscard]] int BombsInScene() {
        int n = 0;
        // Inactive children are searched as well, so a hidden bomb that was left behind still
        // counts.
        for (engine::GameObject* root : engine.GetScenes().GetActiveScene()->GetRoots())
            n += static_cast<int>(root->GetComponentsInChildren<PepperBomb>(true).size());
        return n;
    }
};

}  // namespace

TEST_F(PepperTest, ADragOntoTheFieldDropsTheBombAndBlastsTheZombiesThere) {
    BootWith(1.0f, 1.0f);
    // With 1 hit point each, any damage kills, so a survivor shows that the blast did not reach
    // it.
    bulwark::Zombie* nearby = Standing({2.0f, 0.0f, -1.0f}, 1.0f);
    bulwark::Zombie* far = Standing({0.0f, 0.0f, -30.0f}, 1.0f);
    ASSERT_TRUE(nearby && far);
    engine::Handle<bulwark::Zombie> nearbyHandle(nearby), farHandle(far);

    ASSERT_TRUE(driver.Press("Canvas/Pepper"));
    EXPECT_TRUE(pepper().pointDown);
    EXPECT_EQ(pepper().btnImage->color.r, pepper().btnImage->color.g) << "gray while pressed";
    EXPECT_LT(pepper().btnImage->color.r, 1.0f);
    ASSERT_NE(pepper().pepperCopy.Get(), nullptr);
    EXPECT_FALSE(pepper().pepperCopy->IsEnbale()) << "over the button the bomb waits, hidden";
    EXPECT_FALSE(pepper().warningEffectCopy->IsActiveSelf());

    // The drag ends with a release, so this one call spends the charge and starts the fall.
    ASSERT_TRUE(driver.Drag("Canvas/Pepper", "LanGan"));
    EXPECT_FALSE(pepper().pointDown);
    EXPECT_EQ(pepper().btnImage->color, glm::vec4(1.0f)) << "white again after the release";
    EXPECT_FALSE(pepper().warningEffectCopy->IsActiveSelf()) << "the marker goes with the release";
    EXPECT_FLOAT_EQ(pepper().extraNum, 0.0f) << "extra charges go first";
    EXPECT_FLOAT_EQ(pepper().battleNum, 1.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat(RecorderKey::ExtraPepper), 0.0f);

    driver.RunSeconds(0.3);
    EXPECT_TRUE(nearby->hp > 0.0f && nearby->State() != bulwark::LogicState::DEAD) << "the blast waits for the fall";
    driver.RunSeconds(0.4);
    EXPECT_EQ(nearby->State(), bulwark::LogicState::DEAD) << "a zombie within 10 of the drop dies";
    EXPECT_NE(far->State(), bulwark::LogicState::DEAD) << "one 30 away is untouched";
    EXPECT_EQ(BombsInScene(), 0) << "the bomb is gone after its blast";
    EXPECT_NE(engine.Find("PepperBlast(Clone)"), nullptr) << "the blast shows";
    driver.RunSeconds(1.0);
    EXPECT_EQ(engine.Find("PepperBlast(Clone)", true), nullptr) << "and goes";
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PepperTest, WhileDraggedTheBombHoversOverTheMarkerOnTheGround) {
    BootWith(1.0f, 0.0f);
    ASSERT_TRUE(driver.Press("Canvas/Pepper"));
    auto& events = engine.Get<engine::EventSystem>();
    // Projects a known ground point to the screen, so the marker can be compared with (3, 0, -20)
    // once the button has turned the pointer back into a place on the ground.
    const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint({3.0f, 0.0f, -20.0f});
    for (int i = 1; i <= 8; ++i) {
        // Each step covers half of the remaining way, like a finger moving over several frames.
        // After eight steps 1/256 is left, which the exact move below closes.
        events.PointerMove(glm::mix(events.GetLatestPointerPosition(), glm::vec2(s.x, s.y), 0.5f));
        driver.RunFrames(1);
    }
    events.PointerMove({s.x, s.y});
    driver.RunFrames(2);
    PepperBomb* bomb = pepper().pepperCopy.Get();
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->IsEnbale());
    EXPECT_TRUE(bomb->pepperModel->IsActiveSelf());
    engine::GameObject* marker = pepper().warningEffectCopy.Get();
    ASSERT_TRUE(marker->IsActiveSelf());
    const glm::vec3 m = marker->GetTransform()->GetPosition();
    EXPECT_NEAR(m.x, 3.0f, 0.05f);
    EXPECT_NEAR(m.z, -20.0f, 0.05f);
    EXPECT_NEAR(m.y, 0.0f, 1e-3f);
    const glm::vec3 b = bomb->GetTransform()->GetPosition();
    EXPECT_NEAR(b.y - m.y, Pepper::kHoverUp, 1e-3f);
    EXPECT_NEAR(b.z - m.z, Pepper::kHoverBack, 1e-3f);

    ASSERT_TRUE(driver.Release());
    EXPECT_FLOAT_EQ(pepper().battleNum, 0.0f) << "released over the field: dropped";
}

TEST_F(PepperTest, ReleasedOverTheButtonOrOffTheGroundTheBombVanishesAndUsesNoCharge) {
    BootWith(1.0f, 0.0f);
    ASSERT_TRUE(driver.Tap("Canvas/Pepper"));
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(pepper().battleNum, 1.0f) << "a tap on the button drops nothing";
    EXPECT_EQ(BombsInScene(), 0);

    // Dragged into the sky above the field's far end, where no ground lies under the finger.
    ASSERT_TRUE(driver.Press("Canvas/Pepper"));
    auto& events = engine.Get<engine::EventSystem>();
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 0.4 leave 0.6^10 of the way, about 0.6 percent.
        events.PointerMove(glm::mix(events.GetLatestPointerPosition(), glm::vec2(200.0f, 2.0f), 0.4f));
        driver.RunFrames(1);
    }
    ASSERT_NE(pepper().pepperCopy.Get(), nullptr);
    // The copy still exists while the finger is down; it is hidden together with its marker
    // because there is no ground to drop on.
    EXPECT_FALSE(pepper().pepperCopy->IsEnbale());
    EXPECT_FALSE(pepper().warningEffectCopy->IsActiveSelf());
    ASSERT_TRUE(driver.Release());
    driver.RunFrames(2);
    EXPECT_FLOAT_EQ(pepper().battleNum, 1.0f);
    EXPECT_EQ(BombsInScene(), 0);
}

TEST_F(PepperTest, APressWithoutAWholeChargeMakesNoBomb) {
    // Even together 0.5 and 0.4 make 0.9, so there is no whole charge and the press leaves
    // pepperCopy null.
    BootWith(0.5f, 0.4f);
    ASSERT_TRUE(driver.Drag("Canvas/Pepper", "LanGan"));
    EXPECT_FALSE(pepper().pointDown);
    EXPECT_EQ(pepper().pepperCopy.Get(), nullptr);
    EXPECT_FLOAT_EQ(pepper().battleNum, 0.5f);
    EXPECT_FLOAT_EQ(pepper().extraNum, 0.4f);
    EXPECT_EQ(pepper().btnImage->color, glm::vec4(1.0f)) << "the release still whitens the button";
}

TEST_F(PepperTest, TheBlastReachesTenUnitsAndNoFurther) {
    BootWith(1.0f, 0.0f);
    struct Case {
        float distance;
        bool hit;
    };
    // The rim belongs to the blast: 10.0 is hit, 10.01 is not. The zombies are offset from the
    // target along x alone, so that offset is the distance.
    const std::vector<Case> cases{{0.0f, true}, {9.99f, true}, {10.0f, true}, {10.01f, false}, {15.0f, false}};
    const glm::vec3 target{0.0f, 0.0f, -20.0f};
    std::vector<bulwark::Zombie*> zombies;
    for (const Case& c : cases) zombies.push_back(Standing(target + glm::vec3(c.distance, 0.0f, 0.0f), 1000.0f));
    // The amount comes from the same function the bomb's level feeds, so this test checks reach.
    // If it were 0, hit and missed zombies would look alike.
    const float damage = PepperBomb::Damage(0);
    ASSERT_GT(damage, 0.0f);
    DropAt(target);
    driver.RunSeconds(0.6);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_NE(zombies[i], nullptr);
        EXPECT_FLOAT_EQ(zombies[i]->hp, cases[i].hit ? 1000.0f - damage : 1000.0f) << "at " << cases[i].distance;
    }
}

TEST_F(PepperTest, TheDamageGrowsWithTheLevelAndTheBuffAndStopsGrowingPastLevel45) {
    BootWith(1.0f, 0.0f);
    const auto& targets = bulwark::League::Instance()->leagueTarget;
    const float t0 = targets[0] / 47.0f;
    // The sum t/3 + 2 x 1.5t/3 comes to 4t/3. Here t is the level's league target divided by 47 x
    // (level + 1), which is 47 at level 0 and 188 at level 3.
    EXPECT_FLOAT_EQ(PepperBomb::Damage(0), t0 / 3.0f + 2.0f * (1.5f * t0 / 3.0f));
    const float t3 = targets[3] / (47.0f * 3.0f + 47.0f);
    EXPECT_FLOAT_EQ(PepperBomb::Damage(3), t3 / 3.0f + 2.0f * (1.5f * t3 / 3.0f));
    prefs().SetFloat(Buff(bulwark::SelectBuffPop::kPepperDamage), 50.0f);
    // A buff of 50 raises the whole sum by half, not just one of its parts.
    EXPECT_FLOAT_EQ(PepperBomb::Damage(3), 1.5f * (t3 / 3.0f + 2.0f * (1.5f * t3 / 3.0f)));
    prefs().SetFloat(Buff(bulwark::SelectBuffPop::kPepperDamage), 0.0f);

    warnings.clear();
    const float top = PepperBomb::Damage(45);
    EXPECT_TRUE(warnings.empty());
    // Levels 46 and 400 get the damage of level 45. The warnings were cleared before the call with
    // 45, so the single one counted below belongs to 46.
    EXPECT_FLOAT_EQ(PepperBomb::Damage(46), top);
    ASSERT_EQ(warnings.size(), 1u) << "one line names the level past the table";
    EXPECT_NE(warnings.front().find("46"), std::string::npos);
    EXPECT_FLOAT_EQ(PepperBomb::Damage(400), top);

    // A bomb of level 60 on the field blasts with the damage of 45 and does not crash.
    bulwark::Zombie* z = Standing({0.0f, 0.0f, -20.0f}, top * 4.0f);
    DropAt({0.0f, 0.0f, -20.0f}, 60);
    driver.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(z->hp, top * 3.0f);
}

TEST_F(PepperTest, ChargesAreUsedExtraFirstThenBase) {
    BootWith(1.0f, 2.0f);
    // From battle 1 and extra 2, the first two drops take the extra charges and the third takes
    // the battle charge. The saved values are compared as well, since a drop has to store its
    // count at once.
    const std::vector<std::pair<float, float>> after{{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};  // (battle, extra)
    for (const auto& [battle, extra] : after) {
        ASSERT_TRUE(driver.Drag("Canvas/Pepper", "LanGan"));
        EXPECT_FLOAT_EQ(pepper().battleNum, battle);
        EXPECT_FLOAT_EQ(pepper().extraNum, extra);
        EXPECT_FLOAT_EQ(prefs().GetFloat(RecorderKey::BattlePepper), battle);
        EXPECT_FLOAT_EQ(prefs().GetFloat(RecorderKey::ExtraPepper), extra);
        // Lets the bomb land before the next drag. The rounds are too short for the 10 s recharge
        // to bring a charge in between.
        driver.RunSeconds(0.6);
    }
    EXPECT_EQ(pepper().num->text, "0/3");
}

// With buff 11 taking seconds off and buff 12 adding charges; a buff 11 of 10 or more still
// leaves a full second between charges.
TEST_F(PepperTest, ChargesRefillAtTheBuffedPeriodUpToTheCap) {
    struct Case {
        float buff11, buff12;
        float period;
        int cap;
    };
    // The period is 10 minus buff 11, but at least 1, so 9.5 gives 1 and not 0.5. The cap is 3
    // plus the whole part of buff 12, so 1.5 gives 4.
    const std::vector<Case> cases{{0.0f, 0.0f, 10.0f, 3}, {2.0f, 0.0f, 8.0f, 3}, {0.0f, 1.5f, 10.0f, 4},
                                  {9.5f, 0.0f, 1.0f, 3},  {10.0f, 0.0f, 1.0f, 3}, {25.0f, 2.0f, 1.0f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("buff 11 = " + std::to_string(c.buff11) + ", buff 12 = " + std::to_string(c.buff12));
        prefs().SetFloat(Buff(bulwark::SelectBuffPop::kPepperRecharge), c.buff11);
        prefs().SetFloat(Buff(bulwark::SelectBuffPop::kPepperCapacity), c.buff12);
        BootWith(0.0f, 0.0f);
        EXPECT_EQ(Pepper::Cap(), c.cap);
        EXPECT_FLOAT_EQ(pepper().TimeForCreate, c.period);
        EXPECT_TRUE(pepper().mask->IsActiveSelf()) << "charging";
        const int start = pepper().Count();  // the boot's second may have brought one already
        EXPECT_LE(start, c.period <= 1.0f ? 1 : 0);
        // Stops 0.05 s before the charge is due; the run of 0.1 s further down then crosses that
        // moment.
        driver.RunSeconds(pepper().createTime - 0.05);
        EXPECT_EQ(pepper().Count(), start);
        // With 0.05 s left of a 10 s period the fill is 0.995, and the bound is 0.99.
        EXPECT_GT(pepper().percent->GetValue(), 1.0f - 0.1f / c.period);
        driver.RunSeconds(0.1);
        EXPECT_EQ(pepper().Count(), start + 1) << "the next charge";
        driver.RunSeconds(c.period);
        EXPECT_EQ(pepper().Count(), start + 2) << "one charge a period, never one a frame";
        // As many periods as the cap has charges fill the button from any starting count.
        driver.RunSeconds(c.period * static_cast<float>(c.cap));
        EXPECT_EQ(pepper().Count(), c.cap) << "never past the cap";
        EXPECT_FALSE(pepper().mask->IsActiveSelf()) << "the overlay goes at the cap";
        EXPECT_EQ(pepper().num->text, std::to_string(c.cap) + "/" + std::to_string(c.cap));
    }
}

TEST_F(PepperTest, AtTheCapTheTimerHoldsAndUsingAChargeResumesItWhereItStood) {
    // Two charges are below the cap of 3, so the timer runs from the boot on.
    BootWith(0.0f, 2.0f);
    driver.RunSeconds(4.0);
    const float left = pepper().createTime;
    EXPECT_NEAR(left, 5.0f, 0.05f) << "the boot's second and four more";
    driver.RunSeconds(left + 0.01);
    ASSERT_EQ(pepper().Count(), 3);
    const float reset = pepper().createTime;
    EXPECT_NEAR(reset, 10.0f, 0.05f) << "a fresh period after the charge";
    driver.RunSeconds(5.0);
    EXPECT_FLOAT_EQ(pepper().createTime, reset) << "held at the cap";
    pepper().OnUsePepper();
    driver.RunSeconds(1.0);
    // Using a charge brings the count to 2 and the timer goes on from about 10 to 9. The 5 s spent
    // at the cap are not credited.
    EXPECT_NEAR(pepper().createTime, reset - 1.0f, 0.05f);
}

TEST_F(PepperTest, PausedTimeHoldsTheRechargeAndTheBlast) {
    BootWith(1.0f, 0.0f);
    const float before = pepper().createTime;
    bulwark::Zombie* z = Standing({0.0f, 0.0f, -20.0f}, 1000.0f);
    DropAt({0.0f, 0.0f, -20.0f});
    engine::Time::SetTimeScale(0.0f);
    // Frames go on for two full recharge periods while game time stands still. With one charge of
    // three the timer would otherwise run, so an unchanged value proves the hold.
    driver.RunSeconds(20.0);
    EXPECT_FLOAT_EQ(pepper().createTime, before);
    EXPECT_FLOAT_EQ(z->hp, 1000.0f) << "the blast waits for the game to run";
    engine::Time::SetTimeScale(1.0f);
    driver.RunSeconds(0.6);
    EXPECT_LT(z->hp, 1000.0f);
}

TEST_F(PepperTest, ChargesBankedByTheChestsArriveWithTheNextButton) {
    prefs().SetInt(RecorderKey::AwardPepper, 2);
    BootWith(1.0f, 1.0f);
    // 1 saved and 2 banked make 3. The bank is emptied in the same boot, or the next button would
    // add the 2 again.
    EXPECT_FLOAT_EQ(pepper().extraNum, 3.0f);
    EXPECT_EQ(prefs().GetInt(RecorderKey::AwardPepper), 0);
    EXPECT_FLOAT_EQ(prefs().GetFloat(RecorderKey::ExtraPepper), 3.0f);
    // 1 battle and 3 extra charges show as 4 over a cap of 3, so the cap does not cut charges that
    // were given.
    EXPECT_EQ(pepper().num->text, "4/3");
}

TEST_F(PepperTest, AFreshSaveStartsWithOneCharge) {
    prefs().DeleteKey(std::string(RecorderKey::BattlePepper));
    BootQuiet();
    EXPECT_FLOAT_EQ(pepper().battleNum, 1.0f);
    // With no saved value the battle count starts at 1 and is stored during the boot.
    EXPECT_FLOAT_EQ(prefs().GetFloat(RecorderKey::BattlePepper), 1.0f);
    EXPECT_EQ(pepper().PepperLevel(), 0);
    pepper().OnGotPepper(2.0f);
    EXPECT_EQ(pepper().Count(), 3);
    Pepper::ResetRecorder();
    EXPECT_FLOAT_EQ(prefs().GetFloat(RecorderKey::BattlePepper), 0.0f);
    EXPECT_EQ(pepper().Count(), 3) << "the reset leaves the button's fields";
}

// The bomb hint is due (never done, three charges, nothing over the screen centre): the game
// stops with the finger on the button, and using the button ends the hint.
TEST_F(PepperTest, ADueBombHintPausesUntilTheButtonIsUsed) {
    prefs().SetInt(RecorderKey::BombGuide, 0);
    // The 1 battle and 2 extra charges make the three that the hint needs, and the saved flag is
    // cleared first so that the boot finds the hint due.
    BootWith(1.0f, 2.0f);
    EXPECT_FALSE(pepper().alreadyGuide);
    EXPECT_TRUE(bulwark::GuideManager::Instance()->bombGuiding);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The drag has to work while the time scale is 0, so the button's input must not wait for game
    // time. The drop takes one extra charge, from 2 to 1.
    ASSERT_TRUE(driver.Drag("Canvas/Pepper", "LanGan"));
    EXPECT_FLOAT_EQ(pepper().extraNum, 1.0f);
    EXPECT_EQ(prefs().GetInt(RecorderKey::BombGuide), 1) << "the hint is done";
    EXPECT_FALSE(bulwark::GuideManager::Instance()->bombGuiding);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}
