// The progress room at the top of the main screen, driven through the real main scene: the
// four bars, the label homes, the full bar with and without a pending retry, the level-bar
// swap with its two boss challenges, the colour table and the league badges.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/Zombie.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/UIText.h"
#include "game/progression/BossBtnManager.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/BossReChallenge.h"
#include "game/progression/TimeManage.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/progression/League.h"
#include "game/progression/PassAnima.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/progression/LeagueBadges.h"
#include "game/progression/Progress.h"
#include "game/scenes/Scenes.h"
#include "tests/common/CombatFixture.h"
#include "tests/common/LeaguePops.h"
#include "tests/common/ProgressRoom.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>

namespace {

using bulwark::BossChallenge;
using bulwark::League;
using bulwark::Progress;

// The accessors look their objects up on each call, so they stay right after a scene reload and
// after a swap of the bars. They need a booted scene, because the singletons are dereferenced
// unchecked.
class ProgressBar : public testutil::CombatTest {
protected:
    Progress& bar() { return *Progress::Instance(); }
    // Instance is the challenge of the bar in the middle, not a fixed object. After a swap this
    // returns the other bar's challenge, so a test that needs one particular bar uses ChallengeOf.
    BossChallenge& active() { return *BossChallenge::Instance(); }
    BossChallenge* ChallengeOf(const char* levelBar) {
        engine::GameObject* go = engine.Find(std::string("Canvas/progressRoom/") + levelBar + "/BossChallenge");
        return go ? go->GetComponent<BossChallenge>() : nullptr;
    }
    float Target() { return bar().menuSlider->GetMaxValue(); }
    // A label's home is simply its parent transform; moving a label means giving it another
    // parent.
    engine::RectTransform* HomeOf(engine::GameObject* label) {
        engine::Transform* parent = label->GetTransform()->GetParent();
        return parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    }
    bulwark::Zombie* TheBoss() {
        for (const auto& h : generator().Zombies())
            if (bulwark::Zombie* z = h.Get(); z && z->eType == bulwark::EnemyType::Boss) return z;
        return nullptr;
    }
    /// True when some visible graphic of `go` or of its children is in the UI draw list.
    [[nodiscard]] bool IsDrawn(engine::GameObject* go) {
        // Asks the built draw list instead of the active flags, so an object that is active but
        // draws nothing does not count. Items with zero alpha are skipped, and each remaining
        // graphic is followed up through its parents until `go` is met.
        for (const engine::UiDrawItem& item : engine.Get<engine::UiSystem>().BuildDrawList()) {
            if (!item.visible || item.color.a <= 0.0f) continue;
            for (const engine::Transform* t = item.graphic->GetTransform(); t; t = t->GetParent())
                if (t->GetGameObject() == go) return true;
        }
        return false;
    }
    float XOf(engine::Component* c) { return c->GetGameObject()->GetComponent<engine::RectTransform>()->GetAnchoredPosition().x; }
    // Counts log lines, not occurrences: a line that holds the text twice adds one.
    int WarningsWith(const std::string& part) {
        int n = 0;
        for (const auto& w : warnings) n += w.find(part) != std::string::npos;
        return n;
    }
};

// The cases stand on both sides of the band edges: 7 gives 1 and 8 gives 0.5, 11 gives 0.5 and 12
// gives 0.2, 24 gives 0.03 and 25 gives 0.01. From 25 to the last league, 45, the factor no longer
// falls.
TEST(ProgressFeed, TheLeagueFactorFallsByBands) {
    struct Case {
        int league;
        float factor;
    } cases[] = {{0, 1.0f}, {7, 1.0f}, {8, 0.5f}, {11, 0.5f}, {12, 0.2f}, {19, 0.1f}, {24, 0.03f}, {25, 0.01f}, {45, 0.01f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Progress::FeedFactor(c.league), c.factor) << "league " << c.league;
}

TEST_F(ProgressBar, TheFourBarsShowTheStoredProgressAndTheCaptionTheLevel) {
    // Stored before the boot, because the bars and captions take their first values from these
    // keys.
    prefs().SetFloat("leagueProgress", 150.0);
    prefs().SetInt("SliderValuePreservation", 50);
    prefs().SetInt("CurrentLevel", 3);
    BootQuiet();
    // All four sliders share one maximum and one value, so a bar that is off the screen is already
    // right when it is swapped in.
    for (engine::Slider* s : {bar().slider.Get(), bar().slidercopy.Get(), bar().menuSlider.Get(), bar().menuSlider1.Get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->GetMaxValue(), League::Instance()->leagueTarget[0]);
        EXPECT_FLOAT_EQ(s->GetValue(), 150.0f);
    }
    EXPECT_EQ(bar().LevelDisplay->GetText(), "Level 3");
    EXPECT_EQ(bar().SpeedProgress->GetComponent<engine::Text>()->text, "50%");
    EXPECT_TRUE(IsDrawn(bar().menuSlider->GetGameObject())) << "the middle bar is on the screen";
    EXPECT_FLOAT_EQ(XOf(bar().menuSlider.Get()), XOf(bar().Middle.Get()));
    EXPECT_FLOAT_EQ(XOf(bar().menuSlider1.Get()), XOf(bar().Right.Get())) << "the other bar waits at the right mark";
    EXPECT_EQ(&active(), ChallengeOf("menuSlider")) << "the middle bar's challenge is the active one";
}

// The shown percentage is cut, not rounded: 5.9 percent reads as 5%. The border belongs to the
// upper side, so at exactly 6 percent both labels are in their normal homes.
TEST_F(ProgressBar, TheLabelsChangeHomesAtSixPercent) {
    struct Case {
        float fraction;
        int shown;
        bool low;
    } cases[] = {{0.059f, 5, true}, {0.06f, 6, false}};
    for (const auto& c : cases) {
        // UpdateValue adds to the stored progress, so each case goes back to 0 and boots again.
        prefs().SetFloat("leagueProgress", 0.0);
        BootQuiet();
        bar().UpdateValue(Target() * c.fraction);
        driver.RunFrames(1);
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(bar().SpeedProgress->GetComponent<engine::Text>()->text, std::to_string(c.shown) + "%");
        EXPECT_EQ(prefs().GetInt("SliderValuePreservation"), c.shown);
        EXPECT_EQ(HomeOf(bar().SpeedProgress.Get()), c.low ? bar().ParentText1.Get() : bar().ParentText.Get());
        EXPECT_EQ(HomeOf(bar().SpeedProgress1->GetGameObject()), c.low ? bar().ParentText3.Get() : bar().ParentText2.Get());
        EXPECT_EQ(bar().TextClose, c.low);
    }
}

TEST_F(ProgressBar, AFullBarBringsTheBossUnlessARetryIsPendingAndSparklesEitherWay) {
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "retry pending" : "no retry");
        prefs().SetFloat("leagueProgress", 0.0);
        // A failure stamp 100 s in the past makes a retry pending, and 0 means that there is none.
        // Seconds since 2019 is the stamp's own scale.
        prefs().SetFloat("challenge_fail_date", pending ? BossChallenge::SecondsSince2019() - 100.0 : 0.0);
        BootQuiet();
        EXPECT_FALSE(bar().SliderTexiao->IsActiveSelf());
        // Twice the target overshoots on purpose: neither the slider nor the saved progress may go
        // past the maximum.
        bar().UpdateValue(Target() * 2.0f);
        EXPECT_FLOAT_EQ(bar().menuSlider->GetValue(), Target()) << "a bar keeps to its maximum";
        EXPECT_FLOAT_EQ(static_cast<float>(prefs().GetFloat("leagueProgress")), Target());
        // With a retry pending the boss must wait for the retry button, so the full bar does not
        // start a challenge; the sparkles do not depend on it.
        EXPECT_EQ(active().inChallenge, !pending);
        EXPECT_TRUE(bar().SliderTexiao->IsActiveSelf());
        EXPECT_TRUE(bar().SliderTexiao1->IsActiveSelf());
        EXPECT_FALSE(bar().DianhuoClose);
        driver.RunFrames(1);
        EXPECT_FALSE(bar().DianhuoTexiao->IsActiveInHierarchy()) << "the ignition effect waits at its hidden home";
    }
}

TEST_F(ProgressBar, AtTheStartAFullStoredBarSparklesAtOnce) {
    // The first boot is only there to learn the target, which the bar knows once the scene is up.
    // The keys are then written and the scene loaded again to see a start with a full bar.
    BootQuiet();
    const float target = Target();
    prefs().SetFloat("leagueProgress", target);
    prefs().SetFloat("challenge_fail_date", BossChallenge::SecondsSince2019() - 100.0);  // no boss at the start
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(1.0);
    EXPECT_TRUE(bar().SliderTexiao->IsActiveSelf());
    EXPECT_FALSE(bar().DianhuoClose);
}

TEST_F(ProgressBar, AfterASwapTheNewActiveChallengeReadsTheRetryStampAfresh) {
    // Both bars' challenges load a pending retry; the middle one's retry is then won.
    prefs().SetFloat("challenge_fail_date", BossChallenge::SecondsSince2019() - 100.0);
    BootQuiet();
    // Both pointers are taken before the swap and name the objects by bar, since active() changes
    // its answer halfway through the test.
    BossChallenge* first = ChallengeOf("menuSlider");
    BossChallenge* second = ChallengeOf("menuSlider1");
    ASSERT_TRUE(first && second && first != second);
    ASSERT_TRUE(second->CheckBossChallengeFailed());
    // The win clears the saved stamp, but the second challenge loaded it earlier and keeps its
    // copy. It has to read the stamp again on becoming active, or an old retry would block the
    // next boss.
    first->SetBossChallengeSuc(true);
    EXPECT_TRUE(second->CheckBossChallengeFailed()) << "the waiting bar still holds what it loaded";

    bar().SliderRemove();
    // The swap is sampled twice: after 1 s the old bar is still on its way out, after 2 s the new
    // one is in place.
    driver.RunSeconds(1.0);
    EXPECT_EQ(&active(), first) << "the leaving bar's challenge stays active until it reaches the left mark";
    driver.RunSeconds(1.0);
    EXPECT_EQ(&active(), second);
    EXPECT_FALSE(active().CheckBossChallengeFailed()) << "the stamp was read again";
    EXPECT_FALSE(active().challengeBtn->IsActiveSelf());
    // LevelBool tells which bar is in the middle: false stands for menuSlider1.
    EXPECT_FALSE(bar().LevelBool);
    EXPECT_FLOAT_EQ(XOf(bar().menuSlider1.Get()), XOf(bar().Middle.Get()));
    EXPECT_FLOAT_EQ(XOf(bar().menuSlider.Get()), XOf(bar().Right.Get()));
    EXPECT_EQ(testutil::RetryButtonPath(), "Canvas/progressRoom/menuSlider1/BossChallenge/challengeBtn");

    bar().UpdateValue(Target());
    EXPECT_TRUE(active().inChallenge) << "the full bar brings the boss now";
}

TEST_F(ProgressBar, TheSwapDrainsBothLevelBarsFromFullInFiftyFrames) {
    // The cell given here puts one fort on the board, which the curtain is later expected to
    // cover.
    BootQuiet({{3, 7}});
    bar().UpdateValue(Target());
    driver.RunSeconds(3.1);
    bulwark::Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    boss->OnHit(boss->maxHp * 2.0f);
    // The boss's death resets the feed bar to 0 at once, while the two level bars are held full so
    // that the swap has something to drain.
    EXPECT_FLOAT_EQ(bar().menuSlider->GetValue(), bar().menuSlider->GetMaxValue()) << "the level bars stand full";
    EXPECT_FLOAT_EQ(bar().slider->GetValue(), 0.0f);
    // The drain step is a hundredth of the maximum: 3 for a maximum of 300.
    EXPECT_FLOAT_EQ(bar().SliderSubtraction, bar().menuSlider->GetMaxValue() / 100.0f);
    // The reward pops come after the boss's death length; the swap follows their claims.
    driver.RunSeconds(League::Instance()->DEADLENGTH + 0.2);
    EXPECT_GE(testutil::ClaimLeaguePops(engine, driver), 2) << "the boss reward and the promotion";
    driver.RunSeconds(1.6);
    EXPECT_FALSE(bar().LevelBool) << "menuSlider1 came to the middle";
    // Two frames more than the fifty, so the check does not hang on the exact frame in which the
    // drain starts.
    driver.RunFrames(52);
    EXPECT_FLOAT_EQ(bar().menuSlider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(bar().menuSlider1->GetValue(), 0.0f);
    EXPECT_FALSE(bar().Level1);
    EXPECT_TRUE(bar().DianhuoClose);
    EXPECT_EQ(bar().LevelDisplay->GetText(), "Level 2");
    engine::Transform* slot = League::Instance()->leagueParent->GetTransform();
    // Exactly one child means that the old badge was removed when the new one arrived. ASSERT
    // guards the index on the next line.
    ASSERT_EQ(slot->GetChildren().size(), 1u);
    EXPECT_EQ(slot->GetChildren()[0]->GetGameObject()->GetName(), "Corporal2(Clone)") << "the new badge flew in";
    EXPECT_EQ(bar().passAnima->forts.size(), 1u) << "the swap played the curtain over the board's fort";
    EXPECT_FALSE(bar().passAnima->GetGameObject()->IsActiveSelf()) << "and it has put itself away";
}

TEST_F(ProgressBar, TheSwapsCurtainClosesAndOpensInGameTimeAndFadesTheForts) {
    BootQuiet({{3, 7}});
    bulwark::PassAnima& curtain = *bar().passAnima;
    engine::RectTransform* up = curtain.blackUp.Get();
    engine::RectTransform* down = curtain.blackDown.Get();
    // The rest positions are read before the swap because everything below is measured from them,
    // and the last checks want the bands back exactly there.
    const float upRest = up->GetTransform()->GetLocalPosition().y;
    const float downRest = down->GetTransform()->GetLocalPosition().y;
    const float height = up->GetCanvas()->GetSize().y;
    EXPECT_FALSE(curtain.GetGameObject()->IsActiveSelf()) << "nothing covers the game at rest";

    bar().SliderRemove();
    ASSERT_TRUE(curtain.GetGameObject()->IsActiveSelf());
    ASSERT_EQ(curtain.forts.size(), 1u);
    auto* mesh = curtain.forts[0]->GetComponentsInChildren<engine::MeshRenderer>().front();
    // The fort's own alpha is kept before the fade starts; the end of the curtain must restore
    // this value.
    const float ownAlpha = mesh->GetMaterial().color.a;
    // A pause holds it: the curtain runs in game time.
    engine::Time::SetTimeScale(0.0f);
    driver.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(up->GetTransform()->GetLocalPosition().y, upRest);
    engine::Time::SetTimeScale(1.0f);
    // From here the curtain is sampled at 0.5 s (closed), 0.8 s (fort faded) and 1.1 s (all back
    // at rest) of game time. The paused half second before counts for nothing.
    driver.RunSeconds(0.5);
    // Closed: the top band a third of the screen down, the bottom one two thirds up, the veil black.
    EXPECT_NEAR(up->GetTransform()->GetLocalPosition().y, upRest - height / 3.0f, height * 0.03f);
    // For a canvas 1500 high, the top band moves 500 down and the bottom one 1000 up, so together
    // they cover the whole height. The tolerance is 3 percent of it, 45 here.
    EXPECT_NEAR(down->GetTransform()->GetLocalPosition().y, downRest + height * 2.0f / 3.0f, height * 0.03f);
    EXPECT_GT(curtain.image->color.a, 0.9f);
    driver.RunSeconds(0.3);
    EXPECT_LT(mesh->GetMaterial().color.a, 0.1f) << "the fort has faded out";
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(mesh->GetMaterial().color.a, ownAlpha) << "and is back";
    EXPECT_FLOAT_EQ(up->GetTransform()->GetLocalPosition().y, upRest);
    EXPECT_FLOAT_EQ(down->GetTransform()->GetLocalPosition().y, downRest);
    EXPECT_FLOAT_EQ(curtain.image->color.a, 0.0f);
    EXPECT_FALSE(curtain.GetGameObject()->IsActiveSelf());
}

// The colours repeat every ten levels, so 205 has the colour of 5, and 1000 that of 200. Only a
// level above 200 is past the table and logs a warning; 200 itself is still inside and stays
// quiet.
TEST_F(ProgressBar, ALevelPastTheColourTableTakesARowByTurnWithOneLogLine) {
    struct Case {
        int level;
        const char* color;  // the table's ten colours in turn
    } cases[] = {{5, "#BA68C8"}, {205, "#BA68C8"}, {200, "#FFB74D"}, {1000, "#FFB74D"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Cleared before the boot, so that the count below belongs to this level alone.
        warnings.clear();
        prefs().SetInt("CurrentLevel", c.level);
        BootQuiet();
        glm::vec4 expected{};
        ASSERT_TRUE(bulwark::ParseHtmlColor(c.color, expected));
        const glm::vec4 fill = bar().menuSliderImg->color;
        EXPECT_NEAR(fill.r, expected.r, 1e-3f);
        EXPECT_NEAR(fill.g, expected.g, 1e-3f);
        EXPECT_NEAR(fill.b, expected.b, 1e-3f);
        // The alpha is checked apart from the colour: the fill stays half transparent whatever the
        // table's row says.
        EXPECT_FLOAT_EQ(fill.a, 0.5f);
        EXPECT_EQ(WarningsWith("SliderColorData"), c.level > 200 ? 1 : 0);
    }
}

TEST_F(ProgressBar, EveryBossDeathEmptiesTheBossBarBeforeThePromotionSoTheRewardPopOpens) {
    bool opened = false;
    engine.GetTemplates().Register("UI/BossChallengePop", [&opened](engine::Scene& scene) {
        opened = true;
        return engine::RectTransform::Create(scene, "BossChallengePop", nullptr).GetGameObject();
    });
    BootQuiet();
    bar().UpdateValue(Target());
    driver.RunSeconds(3.1);
    bulwark::Zombie* boss = TheBoss();
    ASSERT_NE(boss, nullptr);
    // The boss bar is left partly full and OnBossDie is called directly, with no hit to empty the
    // bar. The reward chain must open all the same.
    active().slider = 0.4f;  // a death that did not go through a hit (a bomb, lightning)
    generator().OnBossDie(*boss);
    EXPECT_EQ(prefs().GetInt("maxLeague"), 1);
    driver.RunSeconds(League::Instance()->DEADLENGTH + 0.5);
    EXPECT_TRUE(opened) << "the first promotion's chain goes on";
    // Registering again under the same name drops the lambda that refers to `opened`, which ends
    // with this function.
    engine.GetTemplates().Register("UI/BossChallengePop", [](engine::Scene& scene) {
        return engine::RectTransform::Create(scene, "BossChallengePop", nullptr).GetGameObject();
    });
}

TEST_F(ProgressBar, AFailedBossCountdownResumesAfterARestartAndNeverExceedsItsInterval) {
    // A fixed wall clock makes the saved failure stamp and the time elapsed since then
    // predictable.
    engine.GetClock().SetWallClock(1700000000.0);
    BootQuiet();
    active().SetBossChallengeSuc(false);
    // The interval is 10 s; the text cuts fractions, so it reads 9 right after the failure.
    EXPECT_EQ(active().GetCounterText(), "00:09");
    driver.RunSeconds(4.0);
    engine.GetScenes().LoadScene(bulwark::kMainScene);  // the player comes back
    driver.RunSeconds(1.0);
    ASSERT_TRUE(active().CheckBossChallengeFailed());
    // Four seconds before the reload and one after it leave about 5 of the 10. A countdown that
    // began again at the restart would be above the upper bound.
    EXPECT_GE(active().remainSeconds, 3.0f);
    EXPECT_LE(active().remainSeconds, 5.0f);
    EXPECT_TRUE(active().challengeBtn->IsActiveInHierarchy());
    driver.RunSeconds(6.0);
    EXPECT_TRUE(active().IsChallengeButtonReady());

    // A clock set back an hour since the failure: the wait stays at its 10 s.
    prefs().SetFloat("challenge_fail_date", BossChallenge::SecondsSince2019() + 3600.0);
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(0.5);
    EXPECT_LE(active().remainSeconds, active().interval);
    driver.RunSeconds(10.0);
    EXPECT_TRUE(active().IsChallengeButtonReady());
}

TEST_F(ProgressBar, FortySixBadgesByRankAndTheSlotsShowTheStoredLeague) {
    const auto& names = bulwark::RankNames();
    EXPECT_EQ(names.front(), "Corporal1");
    EXPECT_EQ(names[10], "Staff sergeant3");
    EXPECT_EQ(names[28], "Lieutenant Colonel1");
    EXPECT_EQ(names[36], "Knight1");
    EXPECT_EQ(names.back(), "Crown5");
    // As many different names as entries means no two leagues share a badge name. Names are
    // indexed by league, with 0 first.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Stored before the boot, since the slots are filled from these keys when the scene starts.
    prefs().SetInt("league", 4);
    prefs().SetInt("maxLeague", 4);
    BootQuiet();
    for (int i = 0; i < bulwark::kRankCount; ++i) EXPECT_TRUE(engine.GetTemplates().Has(bulwark::BadgeTemplate(i))) << i;
    League& league = *League::Instance();
    engine::Transform* slot = league.leagueParent->GetTransform();
    ASSERT_EQ(slot->GetChildren().size(), 1u);
    EXPECT_EQ(slot->GetChildren()[0]->GetGameObject()->GetName(), "Sergeant1(Clone)");
    // The badge object and the caption spell the rank differently: the template name ends in a
    // digit, the shown name in a Roman numeral.
    EXPECT_EQ(league.leagueName->GetText(), "Sergeant I");
    EXPECT_TRUE(IsDrawn(slot->GetChildren()[0]->GetGameObject()));
    ASSERT_NE(league.mainParent.Get(), nullptr);
    EXPECT_EQ(league.mainParent->GetTransform()->GetChildren()[0]->GetGameObject()->GetName(), "Sergeant1(Clone)");
}

TEST_F(ProgressBar, SetLeagueAndTheDowngradeAnimateTheBadgeIntoTheSlot) {
    BootQuiet();
    League& league = *League::Instance();
    int finished = 0;
    // The counter adds up over both cases, so the 2 expected at the end means one finish for each
    // change.
    auto sub = league.AnimaFinish.Connect([&finished] { ++finished; });
    struct Case {
        bool down;
        int league;
        const char* badge;
        const char* name;
    } cases[] = {{false, 10, "Staff sergeant3(Clone)", "Staff sergeant III"}, {true, 9, "Staff sergeant2(Clone)", "Staff sergeant II"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        if (c.down) league.LeagueDown();
        else league.SetLeague(c.league);
        EXPECT_EQ(prefs().GetInt("league"), c.league);
        // The page's parent is checked at its last child, the one added most recently. The slot is
        // different: it is checked after the animation and must then hold a single badge.
        EXPECT_EQ(league.mainParent->GetTransform()->GetChildren().back()->GetGameObject()->GetName(), c.badge)
            << "the page's badge at once";
        driver.RunSeconds(2.5);
        engine::Transform* slot = league.leagueParent->GetTransform();
        ASSERT_EQ(slot->GetChildren().size(), 1u);
        EXPECT_EQ(slot->GetChildren()[0]->GetGameObject()->GetName(), c.badge);
        EXPECT_NEAR(slot->GetChildren()[0]->GetLocalScale().x, League::kSlotScale, 1e-3f);
        EXPECT_EQ(league.leagueName->GetText(), c.name);
    }
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(prefs().GetInt("maxLeague"), 0) << "neither changes the highest league";
}

// Fractions are cut, so 59.9 s shows 0:59, and single digits are not padded: 65 s is 1:5. At zero
// or below the text is a lone "0", while half a second left still gives "0:0", which keeps a
// running countdown apart from a finished one.
TEST(TimeManageText, TheCountdownShowsMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{-3.0f, "0"}, {0.0f, "0"}, {0.5f, "0:0"}, {59.9f, "0:59"}, {65.0f, "1:5"}, {600.0f, "10:0"}};
    for (const auto& c : cases) EXPECT_EQ(bulwark::TimeManage::ShowCountDown(c.seconds), c.shown) << c.seconds;
}

TEST_F(ProgressBar, SavedTimesAreReadBackAsSecondsAndABadOneCountsAsNone) {
    BootQuiet();
    EXPECT_EQ(bulwark::TimeManage::CheckTime("bossTimeStr"), 0) << "nothing saved";
    // A moment 30 s before the engine's own clock, written as local time in the format that
    // CheckTime reads. The tolerance of 1 covers fractions lost in the conversion to whole
    // seconds.
    const std::time_t now = static_cast<std::time_t>(engine::Time::WallClock()) - 30;
    char text[32];
    std::strftime(text, sizeof text, bulwark::TimeManage::kFormat, std::localtime(&now));
    // The two literals join into one key. CheckTime gets only the second part and puts the prefix
    // in front itself.
    prefs().SetString("SaveLastTimeTo" "bossTimeStr", text);
    EXPECT_NEAR(bulwark::TimeManage::CheckTime("bossTimeStr"), 30, 1);
    prefs().SetString("SaveLastTimeTo" "bossTimeStr", "yesterday");
    warnings.clear();
    // Text that cannot be read gives the same 0 as nothing saved; only the log line tells the two
    // apart.
    EXPECT_EQ(bulwark::TimeManage::CheckTime("bossTimeStr"), 0);
    EXPECT_EQ(WarningsWith("holds no time"), 1);
}

TEST_F(ProgressBar, TheBossButtonOpensWhenItsCountdownRunsOut) {
    BootQuiet();
    // The countdown is 600 s long, so a time saved 597 s ago leaves about 3.
    const std::time_t now = static_cast<std::time_t>(engine::Time::WallClock()) - 597;
    char text[32];
    std::strftime(text, sizeof text, bulwark::TimeManage::kFormat, std::localtime(&now));
    // Must be saved before the manager is added: its realCd is checked right after AddComponent,
    // with no frame run in between.
    prefs().SetString("SaveLastTimeTo" "bossTimeStr", text);
    auto& root = engine::RectTransform::Create(*engine.GetScenes().GetActiveScene(), "bossBtn", engine.Find("Canvas")->GetTransform());
    auto* button = root.GetGameObject()->AddComponent<engine::Button>();
    button->SetInteractable(false);
    auto& label = engine::RectTransform::Create("timeTxt", root);
    auto* time = label.GetGameObject()->AddComponent<engine::Text>();
    auto* manager = root.GetGameObject()->AddComponent<bulwark::BossBtnManager>();
    // The two references are set before the first frame, in which the label is written and the
    // button watched.
    manager->timeTxt = time;
    manager->bossBtn = button;
    EXPECT_NEAR(manager->realCd, 3.0f, 1.1f);
    driver.RunFrames(1);
    // Only the minutes are compared, as the second shown depends on where in a second the clock
    // stands.
    EXPECT_EQ(time->text.substr(0, 2), "0:");
    EXPECT_FALSE(button->IsInteractable());
    // Longer than the largest remaining time accepted above, 3 + 1.1 = 4.1 s, so the countdown is
    // over in any case.
    driver.RunSeconds(4.5);
    EXPECT_FALSE(label.GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(ProgressBar, TheReadyTipBlinksThreeTimesThenHides) {
    BootQuiet();
    engine::GameObject* tip = active().Tips.Get();
    ASSERT_NE(tip, nullptr);
    auto* text = tip->GetComponent<engine::Text>();
    // Blinking changes the text's alpha, so the colour is kept now to check that it comes back
    // whole once the tip is hidden.
    const glm::vec4 own = text->color;
    // The button is switched on as well as the tip, because a tip under an inactive parent would
    // not be active in the scene and could not blink.
    active().challengeBtn->SetActive(true);  // the ready button shows its tip
    tip->SetActive(true);
    driver.RunSeconds(1.0);
    EXPECT_GT(text->color.a, 0.5f);
    driver.RunSeconds(5.5);
    EXPECT_EQ(tip->GetComponent<bulwark::BossTip>()->BlinksDone(), 3);
    EXPECT_FALSE(tip->IsActiveSelf());
    EXPECT_EQ(text->color, own);
}

TEST_F(ProgressBar, TheReChallengeButtonFliesInOnceWithoutLiftingAPause) {
    prefs().SetInt("bossbtn_state", 1);
    // IsMove at 1 asks for one fly-in, and the flight puts it back to 0. It is set again further
    // down to get a second flight without a new boot.
    prefs().SetInt("IsMove", 1);
    prefs().SetInt("league", 1);
    prefs().SetInt("maxLeague", 1);
    BootQuiet();
    auto* owner = engine.Find("Canvas/progressRoom/BossReChallenge")->GetComponent<bulwark::BossReChallenge>();
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->BossReChallengeBtn->IsActiveSelf());
    EXPECT_EQ(prefs().GetInt("IsMove"), 0) << "flown in during the boot's second";
    // Flown in again while a pop holds the game still: the pause holds.
    prefs().SetInt("IsMove", 1);
    engine::Time::SetTimeScale(0.0f);
    owner->Refresh();
    EXPECT_TRUE(owner->IsFlying());
    // The flight ends although the time scale is 0, so it runs on unscaled time. It must not set
    // the scale back to 1, or the game would run behind an open pop.
    driver.RunSeconds(0.7);
    EXPECT_FALSE(owner->IsFlying());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(prefs().GetInt("IsMove"), 0);
    auto* button = owner->BossReChallengeBtn->GetComponent<engine::RectTransform>();
    EXPECT_EQ(button->GetAnchoredPosition(), owner->TargtTransform->GetAnchoredPosition());
    EXPECT_TRUE(owner->BtnSpecialEffects->IsActiveSelf());
    // Undoes the test's own pause, since the first case below expects the scale to be 1.
    engine::Time::SetTimeScale(1.0f);

    struct Case {
        int league;
        bool opens;
    } cases[] = {{0, false}, {1, true}};
    // A bare object in place of the real panel is enough, as only its presence and the pause are
    // checked.
    engine.GetTemplates().Register("UI/BossReChallenge", [](engine::Scene& scene) {
        return engine::RectTransform::Create(scene, "BossReChallenge", nullptr).GetGameObject();
    });
    for (const auto& c : cases) {
        prefs().SetInt("league", c.league);
        ASSERT_TRUE(driver.Tap("Canvas/progressRoom/BossReChallenge/BossReChallengeBtn"));
        engine::GameObject* panel = engine.Find("Canvas/BossReChallenge(Clone)");
        EXPECT_EQ(panel != nullptr, c.opens) << c.league;
        EXPECT_EQ(engine::Time::TimeScale(), c.opens ? 0.0f : 1.0f);
    }
    // Starting a challenge makes the re-challenge offer void, so the panel closes and the saved
    // button state goes to 0. One frame is run before the panel is looked for.
    active().DoBossChallenge();
    driver.RunFrames(1);
    EXPECT_EQ(engine.Find("Canvas/BossReChallenge(Clone)"), nullptr) << "a challenge closes the panel";
    EXPECT_EQ(prefs().GetInt("bossbtn_state"), 0);
}

TEST_F(ProgressBar, TheLosePanelShowsOnlyTheChosenLanguagesMessage) {
    BootQuiet();
    struct Case {
        bulwark::LanguageType language;
        const char* shown;
    } cases[] = {{bulwark::LanguageType::Chinese, "Chinese"}, {bulwark::LanguageType::TrChinese, "TrChinese"},
                 {bulwark::LanguageType::English, "English"}};  // English last: the tests' own language
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        bulwark::LanguageManager::SetLanguage(c.language);
        active().ShowLose();
        engine::GameObject* pop = active().gameFaildPop.Get();
        ASSERT_TRUE(pop->IsActiveSelf());
        for (const char* name : {"Chinese", "English", "TrChinese"}) {
            // Two of the three messages are inactive at this point and still have to be found,
            // which is what the extra argument is for.
            engine::GameObject* child = engine.Find(std::string("Canvas/BossScreens/gameFaildPop/panel/title/") + name, true);
            ASSERT_NE(child, nullptr) << name;
            EXPECT_EQ(child->IsActiveSelf(), std::string(name) == c.shown) << name;
        }
        // Closed between the cases, so that each language's ShowLose has to open the panel itself.
        pop->SetActive(false);
    }
}

}  // namespace
