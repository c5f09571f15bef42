/*
 * Tests the parsers for typed numbers and for the cheat code, then the developer panels themselves
 * in builds that have BULWARK_DEVELOPER set; in other builds it checks that the panels' objects
 * are absent. A panel test boots the main scene on a known save, switches a panel on, fills
 * fields, taps buttons and reads the outcome mostly from the preferences. Some buttons load a
 * scene, so these tests let a second pass and look their objects up again instead of keeping
 * pointers from before.
 */
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/devpanels/CheatBtn.h"
#include "game/foundation/devpanels/DeveloperSettings.h"
#include "game/foundation/devpanels/TestOnly.h"
#include "game/foundation/utility/DeveloperBuild.h"
#include "game/tutorial/BtnLimitType.h"
#include "game/tutorial/GuideIndex.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using bulwark::BtnLimitKey;
using bulwark::BtnLimitType;
using bulwark::DeveloperInput;
using bulwark::GuideDoneKey;
using bulwark::GuideIndex;

namespace {

TEST(DeveloperInputTest, OnlyWholeNumbersInFullChangeAnything) {
    // The pattern and the number are separate answers. The pattern lets through text that is still
    // being typed, such as "-" or ".", while PatternNumber wants a complete integer: 2147483647 is
    // the largest that fits, and 99999999999 matches the pattern but yields nothing.
    const struct { const char* text; bool pattern; std::optional<int> number; } rows[] = {
        {"12", true, 12},       {"-5", true, -5},          {"", true, std::nullopt}, {"-", true, std::nullopt},
        {".", true, std::nullopt}, {"1.5", true, std::nullopt}, {"12a", false, std::nullopt},
        {"99999999999", true, std::nullopt}, {"2147483647", true, 2147483647}, {"999", true, 999},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DeveloperInput::MatchesNumberPattern(row.text), row.pattern);
        EXPECT_EQ(bulwark::TestOnly::PatternNumber(row.text), row.number);
    }
    EXPECT_EQ(DeveloperInput::Decimal("12.5"), 12.5f);
    // 1e40 is beyond the largest float, about 3.4e38, and is refused instead of becoming infinity.
    EXPECT_EQ(DeveloperInput::Decimal("1e40"), std::nullopt);
    EXPECT_EQ(DeveloperInput::Decimal("gold"), std::nullopt);
}

TEST(DeveloperSettingsTest, TheCheatCodeIsASettingWithADefault) {
    using Code = std::array<int, 3>;
    // A code is exactly three numbers from 1 to 99 joined by dashes. The limits show in the rows:
    // 1 and 99 pass, 0 and 100 do not, and an empty part as in "4--3" spoils the whole code.
    EXPECT_EQ(bulwark::DeveloperSettings::ParseCheatCode("4-7-3"), Code({4, 7, 3}));
    EXPECT_EQ(bulwark::DeveloperSettings::ParseCheatCode("12-1-99"), Code({12, 1, 99}));
    for (const char* bad : {"", "4-7", "4-7-3-1", "0-7-3", "4-x-3", "4--3", "100-1-1"})
        EXPECT_EQ(bulwark::DeveloperSettings::ParseCheatCode(bad), std::nullopt) << bad;
}

#if BULWARK_DEVELOPER

class DeveloperPanelsTest : public testutil::MainSceneTest {
protected:
    // Taps the three points in order. A failed assertion leaves only this helper, so the calling
    // test goes on to its own checks.
    void TapPoints(int a, int b, int c) {
        for (int i = 0; i < a; ++i) ASSERT_TRUE(driver.Tap("Canvas/CheatBtn/point1"));
        for (int i = 0; i < b; ++i) ASSERT_TRUE(driver.Tap("Canvas/CheatBtn/point2"));
        for (int i = 0; i < c; ++i) ASSERT_TRUE(driver.Tap("Canvas/CheatBtn/point3"));
    }
    // Relies on Find returning inactive objects as well, since the panel is closed when this is
    // first asked.
    bool CheatOpen() { return driver.Find("Canvas/Cheat")->IsActiveSelf(); }
    // Replaces the whole text of the field at once, without going through key presses.
    void Type(const std::string& path, const std::string& text) {
        driver.Find(path)->GetComponent<engine::InputField>()->SetText(text);
    }
    int Int(const std::string& key) { return prefs().GetInt(key); }
};

TEST_F(DeveloperPanelsTest, TheHiddenCodeOpensTheCheatPanelAndAFifthTapBlocksIt) {
    Boot();
    EXPECT_FALSE(CheatOpen());
    // One tap more on the first point than the 4-7-3 that opens the panel below.
    TapPoints(5, 7, 3);
    driver.RunSeconds(0.3);
    EXPECT_FALSE(CheatOpen()) << "a point tapped too often blocks the code";
    // Starting the opener again (it starts each time it is enabled) clears the counts.
    engine::GameObject* opener = driver.Find("Canvas/CheatBtn");
    opener->SetActive(false);
    opener->SetActive(true);
    TapPoints(4, 7, 3);
    driver.RunSeconds(0.3);
    EXPECT_TRUE(CheatOpen());
}

TEST_F(DeveloperPanelsTest, TheLeagueFieldStaysWithinTheLeagues) {
    Boot();
    driver.Find("Canvas/Cheat")->SetActive(true);
    // The rows run in order on one save. 60 is cut to the last league, 45, and -3 is raised to 0;
    // the two texts that are not numbers follow that row and expect the league to be 0 still.
    const struct { const char* typed; int league; } rows[] = {{"60", 45}, {"7", 7}, {"-3", 0}, {"abc", 0}, {"", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        Type("Canvas/Cheat/rand", row.typed);
        ASSERT_TRUE(driver.Tap("Canvas/Cheat/randBtn"));
        EXPECT_EQ(Int("league"), row.league);
    }
    Type("Canvas/Cheat/star", "250");
    // Stars are added to the total, whereas the league field above replaces its value.
    const int before = Int("star");
    ASSERT_TRUE(driver.Tap("Canvas/Cheat/starBtn"));
    EXPECT_EQ(Int("star"), before + 250);
    // Refused as a whole, not read as 12, so the total stays where the 250 left it.
    Type("Canvas/Cheat/star", "12x");
    ASSERT_TRUE(driver.Tap("Canvas/Cheat/starBtn"));
    EXPECT_EQ(Int("star"), before + 250);
}

TEST_F(DeveloperPanelsTest, TheLevelFieldSettlesTheTutorialUpToItsLeague) {
    prefs().DeleteAll();  // a new game: no guide done, no button unlocked
    Boot();
    driver.Find("Canvas/TestOnly")->SetActive(true);
    // One field drives both the league and CurrentLevel, and settles the guides and buttons that
    // belong to the leagues up to it.
    Type("Canvas/TestOnly/if_level", "3");
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/levelBtn"));
    EXPECT_EQ(Int("league"), 3);
    EXPECT_EQ(Int("CurrentLevel"), 3);
    for (GuideIndex done : {GuideIndex::FirstBuy, GuideIndex::FirstBossComming, GuideIndex::Promote,
                            GuideIndex::DoubleAttack, GuideIndex::Skill})
        EXPECT_EQ(Int(GuideDoneKey(done)), 1) << static_cast<int>(done);
    // The other side of the boundary: this guide, and the three buttons checked as shut below, are
    // not reached at level 3.
    EXPECT_EQ(Int(GuideDoneKey(GuideIndex::ShanDianSkill)), 0);
    for (BtnLimitType open : {BtnLimitType::Recruing, BtnLimitType::DoubleAttack, BtnLimitType::AutoMerge,
                              BtnLimitType::Promete, BtnLimitType::CheckIn, BtnLimitType::DoubleAccelerate,
                              BtnLimitType::Pepper})
        EXPECT_EQ(Int(BtnLimitKey(open)), 1) << static_cast<int>(open);
    for (BtnLimitType shut : {BtnLimitType::ShanDian, BtnLimitType::LucklyTurn, BtnLimitType::Achievement})
        EXPECT_EQ(Int(BtnLimitKey(shut)), 0) << static_cast<int>(shut);
    EXPECT_NE(driver.Find("Canvas/Panel(Clone)"), nullptr) << "the notice that the save was changed";

    // A huge level is kept within the leagues and settles everything the table knows, at once.
    Type("Canvas/TestOnly/if_level", "999");
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/levelBtn"));
    EXPECT_EQ(Int("league"), 45);
    // Achievement was still shut after level 3, so this shows that a jump from 3 to 45 also opens
    // what lies between.
    EXPECT_EQ(Int(BtnLimitKey(BtnLimitType::Achievement)), 1);
}

TEST_F(DeveloperPanelsTest, TheTestPanelPausesWhileOpenAndDoublesGoldInItsSaveForm) {
    Boot();
    engine::GameObject* panel = driver.Find("Canvas/TestOnly");
    // Activating the panel is enough to stop game time; no button is involved.
    panel->SetActive(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Gold is kept as text, so the doubled value has to come back as plain digits, "1000" and not
    // the grouped "1,000" of the labels.
    const struct { const char* stored; const char* after; } rows[] = {{"500", "1000"}, {"0", "0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        prefs().SetString("Gold", row.stored);
        ASSERT_TRUE(driver.Tap("Canvas/TestOnly/doubleGold"));
        EXPECT_EQ(prefs().GetString("Gold"), row.after);
    }
    // Closing by the button both hides the panel and lets time run again.
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/closeBtn"));
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(DeveloperPanelsTest, TheCrateButtonDropsABurstOfFour) {
    // Starts with a single level 1 fort on place 0.
    Boot({{0, 1}});
    driver.Find("Canvas/TestOnly")->SetActive(true);
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/dropCrates"));
    // The open panel holds game time at 0, so it is switched off before the three seconds in which
    // the crates come down.
    driver.Find("Canvas/TestOnly")->SetActive(false);
    driver.RunSeconds(3.0);
    int forts = 0;
    // Counts occupied places, a level above 0 meaning a fort. The one from the start and the burst
    // of four make 5.
    for (int level : Levels()) forts += level > 0 ? 1 : 0;
    EXPECT_EQ(forts, 5);
}

TEST_F(DeveloperPanelsTest, AWipeAsksFirstAndLeavesOnlyDefaultsAfterTheReload) {
    // Written before Boot() so that the scene starts with a value that differs from the default of
    // 1 checked at the end.
    prefs().SetInt("maxFortLv", 9);
    Boot({{2, 5}});
    // The kill counter saves the statistics counters as the scene goes.
    bulwark::DataManager::Instance()->deadZombieCount = 77;
    driver.Find("Canvas/TestOnly")->SetActive(true);
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/clearAll"));
    // Clearing only opens the confirmation; cancelling has to leave the save as it was, which the
    // 9 below shows.
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/confirm/cancelBtn"));
    driver.RunFrames(2);
    EXPECT_EQ(Int("maxFortLv"), 9) << "cancelled: the save is kept";

    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/clearAll"));
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/confirm/wipeBtn"));
    driver.RunSeconds(1.0);
    EXPECT_EQ(Int("plantform2"), 0);
    EXPECT_EQ(bulwark::GamePrefs::GetInt(bulwark::RecorderKey::maxFortLv), 1);
    // The 77 set above would turn up here if the departing scene's save of its counters outlived
    // the wipe.
    EXPECT_EQ(Int("deadZombieCount"), 0);
    EXPECT_NE(driver.Find("Canvas/Panel(Clone)"), nullptr) << "the new scene says the save was reset";
    // Looked up again because this is the panel of the reloaded scene: it starts closed and time
    // runs, although the wipe was ordered from a paused one.
    EXPECT_FALSE(driver.Find("Canvas/TestOnly")->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(DeveloperPanelsTest, TheKeyDWipesTheSaveOnBothBoards) {
    prefs().SetInt("maxFortLv", 9);
    Boot({{2, 5}});
    // The key wipes at once, with no confirmation step in between.
    ASSERT_TRUE(driver.PressKey("D"));
    driver.RunSeconds(1.0);
    EXPECT_EQ(Int("plantform2"), 0);
    EXPECT_EQ(bulwark::GamePrefs::GetInt(bulwark::RecorderKey::maxFortLv), 1);
    EXPECT_NE(driver.Find("Canvas/Panel(Clone)"), nullptr) << "the new scene says the save was reset";

    // The flat board's spawner has the same key.
    prefs().SetInt("plantform0", 4);
    driver.Find("Canvas/TestOnly")->SetActive(true);
    driver.RunFrames(1);
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/flatBoard"));
    driver.RunSeconds(1.0);
    ASSERT_EQ(engine.GetScenes().GetActiveScene()->GetName(), "FlatBoard");
    // Proves that the fort was there before the key is pressed, without which its absence
    // afterwards would mean nothing.
    ASSERT_NE(driver.Find("Canvas/Plantform/plantform0/fort4(Clone)"), nullptr);
    ASSERT_TRUE(driver.PressKey("D"));
    driver.RunSeconds(1.0);
    EXPECT_EQ(Int("plantform0"), 0);
    EXPECT_EQ(driver.Find("Canvas/Plantform/plantform0/fort4(Clone)"), nullptr);
}

TEST_F(DeveloperPanelsTest, TheTestPanelOpensTheFlatBoardOnTheSavedBoard) {
    // Pairs of place and level. Both show up in the object names on the flat board: level 2 on
    // place 11 becomes plantform11/fort2(Clone).
    Boot({{0, 4}, {11, 2}});
    driver.Find("Canvas/TestOnly")->SetActive(true);
    driver.RunFrames(1);
    ASSERT_TRUE(driver.Tap("Canvas/TestOnly/flatBoard"));
    driver.RunSeconds(1.0);
    auto* scene = engine.GetScenes().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName(), "FlatBoard");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the panel's pause ends with it";
    const auto* board = driver.Find("Canvas/Plantform");
    ASSERT_NE(board, nullptr);
    EXPECT_NE(driver.Find("Canvas/Plantform/plantform0/fort4(Clone)"), nullptr);
    EXPECT_NE(driver.Find("Canvas/Plantform/plantform11/fort2(Clone)"), nullptr);
}

#else

// Builds the engine by hand, since the fixture of the same name exists only in the other branch.
// That is also what allows a plain TEST here: GoogleTest does not let TEST and TEST_F share a
// suite name.
TEST(DeveloperPanelsTest, PlayerBuildsHaveNoDeveloperPanels) {
    engine::Engine engine;
    engine::GameDriver driver(engine);
    bulwark::RegisterGame(engine);
    // Registration and the settled tutorial come before the load, so the scene is known by name
    // and starts with the guides already dealt with.
    testutil::SettleTutorial(engine.GetPrefs());
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunFrames(3);
    for (const char* path : {"Canvas/CheatBtn", "Canvas/Cheat", "Canvas/TestOnly"})
        EXPECT_EQ(driver.Find(path), nullptr) << path;
}

#endif

}  // namespace
