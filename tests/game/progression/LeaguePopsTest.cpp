/*
 * Drives the pops that follow a boss's death on a first promotion, through a booted main scene
 * with real taps. The fixture stores a league, boots and kills the boss; the boss reward pop then
 * opens, followed by the buff cards where the league offers them and finally by the promotion pop.
 * The tests claim, double or refuse along that path and compare gold, diamonds and saved keys
 * before and after. The saved keys and the global time scale tie the steps together: awards wait
 * in the keys until paid, and the game stays at scale 0 until the chain ends.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/ui/Text.h"
#include "game/combat/SunFlower.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/MainTop.h"
#include "game/foundation/Menu.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/XmlParser.h"
#include "game/progression/BossChallenge.h"
#include "game/progression/BossChallengePop.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "game/progression/RankPop.h"
#include "game/progression/SelectBuffPop.h"
#include "game/rewards/EnvelopePanel.h"
#include "sdkbridge/desktop/DesktopHost.h"
#include "tests/common/CombatFixture.h"

#include "game/progression/LeagueBadges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bulwark::BossChallengePop;
using bulwark::Diamond;
using bulwark::Gold;
using bulwark::RankPop;
using bulwark::SelectBuffPop;

namespace {

// Both pops are instantiated from templates, hence the "(Clone)" in their paths. A null result
// from Find on one of these paths is how the tests see that the pop is closed.
constexpr const char* kBossPop = "Canvas/BossChallengePop(Clone)";
constexpr const char* kRankPop = "Canvas/RankPop(Clone)";

// The ASSERT macros return from the function they stand in, so helpers that use them must be void.
// A failure ends the helper at that point; it does not by itself end the test that called it.
class LeaguePops : public testutil::CombatTest {
protected:
    /// Boots at `league` (reached before) and kills the boss: a first promotion to league + 1.
    void PromoteFrom(int league) {
        // Both keys are written before the boot, which reads them. With the two equal, winning one
        // boss fight passes the highest league so far, which is what makes the promotion a first
        // one.
        prefs().SetInt("league", league);
        prefs().SetInt("maxLeague", league);
        BootQuiet();
        // Adding the whole maximum fills the bar whatever it held, and a full bar brings the boss.
        bulwark::Progress::Instance()->UpdateValue(bulwark::Progress::Instance()->maxValue);
        driver.RunSeconds(3.1);
        bulwark::Zombie* boss = nullptr;
        // The zombie list holds handles that may have gone null, so each one is resolved and
        // tested before its type is read.
        for (const auto& h : generator().Zombies())
            if (auto* z = h.Get(); z && z->eType == bulwark::EnemyType::Boss) boss = z;
        ASSERT_NE(boss, nullptr);
        // Twice the maximum health kills in one hit. The league key has already risen when OnHit
        // returns, while the reward pop only comes later, so the key is checked at once and the
        // pop is waited for, up to 30 s.
        boss->OnHit(boss->maxHp * 2.0f);
        ASSERT_EQ(prefs().GetInt("league"), league + 1);
        ASSERT_TRUE(driver.RunUntil([this] { return engine.Find(kBossPop) != nullptr; }, 30.0));
        driver.RunSeconds(0.5);  // the panel has scaled in
    }
    /// Skips every video from now on (the desktop host refuses it).
    void RefuseVideos() {
        // The editor flag and the host are changed together. It is called before PromoteFrom so
        // that the refusal holds from the first pop on.
        engine.Get<engine::Application>().isEditor = false;
        bulwark::sdk::DesktopHostSettings settings;
        settings.adAnswer = bulwark::sdk::AdAnswer::Skip;
        engine.Get<engine::HostBridge>().SetHost(std::make_unique<bulwark::sdk::DesktopHost>(settings));
    }
    // Looked up afresh on each call, since a claim removes the pop. Null means it is not open, and
    // callers assert on that before using it.
    BossChallengePop* BossPop() {
        engine::GameObject* go = engine.Find(kBossPop);
        return go ? go->GetComponent<BossChallengePop>() : nullptr;
    }
    RankPop* Rank() {
        engine::GameObject* go = engine.Find(kRankPop);
        return go ? go->GetComponent<RankPop>() : nullptr;
    }
    // The card panel sits in the scene under its plain name, open or closed, so this needs a
    // finished boot but no open panel.
    SelectBuffPop& Buffs() { return *SelectBuffPop::Instance(); }
    [[nodiscard]] float Coin() { return bulwark::SunFlower::Instance()->GetCoin(); }
    [[nodiscard]] int Diamonds() { return Diamond::ReadBalance(); }
    // The wait must not depend on game time: while a pop is open the time scale is 0.
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Tap(path)) << path;
        driver.RunSeconds(0.6);  // the closing tweens (unscaled) end
    }
    /// Claims the boss reward pop and checks its payment.
    void ClaimBossReward() {
        // Needs the boss reward pop open as the sole counted pop, with the game paused. It leaves
        // the chain at the next pop, so callers go straight on to the cards or the promotion.
        BossChallengePop* pop = BossPop();
        ASSERT_NE(pop, nullptr);
        EXPECT_FLOAT_EQ(pop->gold, Coin() * 720.0f);
        EXPECT_EQ(Gold::PopCount(), 1);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        const float before = GoldNow();
        // The amount is copied before the tap, because the claim removes the pop that holds it.
        const float gold = pop->gold;
        Tap(std::string(kBossPop) + "/bg/claimBtn");
        EXPECT_EQ(engine.Find(kBossPop), nullptr);
        // The default of -1 tells a key written as 0 from a key that is absent; just the former
        // proves that the award was settled.
        EXPECT_EQ(prefs().GetFloat("BossChallengeAward", -1.0), 0.0);
        // The value for type 10 is a percentage on top of the reward: 50 would give a factor of
        // 1.5, and with no such card it is 0 and the factor 1. The tolerance of one coin absorbs
        // float rounding in the large sums.
        EXPECT_NEAR(GoldNow() - before, gold * (1.0f + SelectBuffPop::GetBuffValue(10) / 100.0f), 1.0f);
        EXPECT_EQ(Gold::PopCount(), 0);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the next pop keeps the game paused";
    }
};

}  // namespace

// Whole numbers are compared exactly across the range, from 2 diamonds at league 1 to 164 at
// league 45, so a change in how the power is computed or rounded shows up. Ranks count from 0, so
// 45 is the last.
TEST(PromotionRewards, DiamondsFollowTheSinglePrecisionPower) {
    struct Case {
        int league;
        int diamonds;
    };
    for (Case c : {Case{1, 2}, Case{10, 4}, Case{20, 10}, Case{30, 30}, Case{45, 164}})
        EXPECT_EQ(RankPop::DiamondReward(c.league), c.diamonds) << "league " << c.league;
    EXPECT_STREQ(RankPop::RankName(0), "Corporal1");
    EXPECT_STREQ(RankPop::RankName(45), "Crown5");
}

// Every shipped card is listed, known, and has its texts in the three languages.
TEST_F(LeaguePops, EveryShippedOfferNamesAKnownCardWithTextsInEveryLanguage) {
    Boot();
    SelectBuffPop& buffs = Buffs();
    // Without this an empty table would skip the loop below and pass.
    ASSERT_FALSE(buffs.levelSetBuffDic.empty());
    for (const auto& [id, row] : buffs.levelSetBuffDic) {
        // A row's ID is the league plus one: the cards of league 2 are in row 3, those of league 6
        // in row 7. League 2, 4, 6 and so on therefore give odd IDs.
        EXPECT_EQ(id % 2, 1) << "rows sit at every second league from 2";
        ASSERT_EQ(row.BuffID.size(), 3u) << "row " << id;
        int videos = 0;
        for (int buff : row.BuffID) {
            // Checked with ASSERT because at() on the next line throws for a missing key.
            ASSERT_EQ(buffs.buffDic.count(buff), 1u) << "row " << id << " names buff " << buff;
            const bulwark::BuffData& b = buffs.buffDic.at(buff);
            EXPECT_TRUE(SelectBuffPop::IsKnownType(b.Type)) << "buff " << buff;
            videos += b.IfAD == 1 ? 1 : 0;
        }
        // One card in each row of three is taken by video and the other two are free. The
        // refused-video test counts on such a card being offered.
        EXPECT_EQ(videos, 1) << "row " << id;
    }
    for (auto language : {bulwark::LanguageType::Chinese, bulwark::LanguageType::English, bulwark::LanguageType::TrChinese}) {
        bulwark::LanguageManager::SetLanguage(language);
        for (const auto& [id, b] : buffs.buffDic) {
            // Translate handing back the key itself is taken as the sign that the language has no
            // text for it.
            EXPECT_NE(bulwark::LanguageManager::Translate(b.NameKey), b.NameKey) << b.NameKey;
            const std::string des = bulwark::LanguageManager::Translate(b.IconKey);
            // The description must keep its {0} slot, or the card's number would have no place in
            // the text.
            EXPECT_NE(des.find("{0}"), std::string::npos) << b.IconKey;
        }
        for (const char* key : {"BossRewardTitle", "BossRewardDes", "RankUpTitle", "RankUpReward", "RankUpDouble",
                                "RankUpBonus", "BuffTitle", "BuffDes", "BuffTake", "ReChallengeRewardTitle", "ReChallengeNo", "ReChallengeYes"})
            EXPECT_NE(bulwark::LanguageManager::Translate(key), key) << key;
    }
}

// The whole chain of a first promotion, league by league: the keys and balances after each claim.
TEST_F(LeaguePops, TheChainOfAFirstPromotionPaysEachClaimOnceAndOpensWhatTheLeagueUnlocks) {
    struct Case {
        int league;       // after the promotion
        int card;         // the free card taken, 0 when the league offers none
        int buffType;
        float buffValue;
        int swapsAfter;   // level-bar swaps once the chain has ended
    };
    // Each row takes a different way out of the promotion pop: a window that delays the level-bar
    // swap (1, 5), a card first and then the swap (2), the swap alone (3), or a card and then a
    // page that delays it (6).
    const std::vector<Case> cases{
        {1, 0, 0, 0.0f, 0},   // the check-in opens: its close runs the swap
        {2, 1, 1, 5.0f, 1},   // a card league
        {3, 0, 0, 0.0f, 1},   // no cards
        {5, 0, 0, 0.0f, 0},   // the turntable, as the check-in
        {6, 16, 16, 60.0f, 0}, // the achievement page: the swap waits for its close
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("league " + std::to_string(c.league));
        // Each case starts as a new player. The tutorial keys are settled after the wipe, since
        // DeleteAll would remove them too.
        engine.GetPrefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        PromoteFrom(c.league - 1);
        // The swap counter runs on from case to case, so the checks below use the difference from
        // this value.
        const int swaps = RankPop::LevelBarSwapCount();
        ClaimBossReward();
        if (c.card != 0) {
            ASSERT_TRUE(Buffs().IsOpen());
            EXPECT_EQ(engine.Find(kRankPop), nullptr) << "the promotion pop waits for the card";
            Tap("Canvas/SelectBuffPop/bg/grids/card" + std::to_string(c.card) + "/NormalGet");
            EXPECT_FALSE(Buffs().IsOpen());
            EXPECT_FLOAT_EQ(SelectBuffPop::GetBuffValue(c.buffType), c.buffValue);
        } else {
            EXPECT_FALSE(Buffs().IsOpen());
        }
        RankPop* rank = Rank();
        ASSERT_NE(rank, nullptr);
        // Both badges are the league's own, from the old rank to the new.
        EXPECT_NE(engine.Find(std::string(kRankPop) + "/panel/curRankParent/" + bulwark::RankName(c.league - 1) + "(Clone)"), nullptr);
        EXPECT_NE(engine.Find(std::string(kRankPop) + "/panel/nextRankParent/" + bulwark::RankName(c.league) + "(Clone)"), nullptr);
        // The open promotion pop has not moved these keys yet. Signin or Turntable goes to 2
        // later, once the window that the league opens has been closed.
        for (const char* key : {"Signin", "Turntable", "Achievement"}) EXPECT_EQ(prefs().GetInt(key), 1) << key;
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        const float gold = GoldNow();
        const int diamonds = Diamonds();
        bulwark::EnvelopePanel* envelope = bulwark::EnvelopePanel::Instance();
        ASSERT_NE(envelope, nullptr);
        // Hidden by hand so that its return, timed in the league 2 case, can be seen.
        envelope->AccleratePanel->SetActive(false);  // shown from the start once its guide is done
        Tap(std::string(kRankPop) + "/panel/claimBtn");
        EXPECT_EQ(engine.Find(kRankPop), nullptr);
        EXPECT_EQ(prefs().GetFloat("BossChallengeRankAward", -1.0), 0.0);
        // The promotion pays 1440 times the coin rate, twice the boss reward's 720, with the same
        // percentage bonus on top.
        EXPECT_NEAR(GoldNow() - gold, Coin() * 1440.0f * (1.0f + SelectBuffPop::GetBuffValue(10) / 100.0f), 1.0f);
        EXPECT_EQ(Diamonds() - diamonds, RankPop::DiamondReward(c.league));
        EXPECT_EQ(RankPop::LevelBarSwapCount() - swaps, c.swapsAfter);
        if (c.league == 6) {
            // The rating prompt is over the achievement page and keeps the game paused.
            ASSERT_TRUE(envelope->ToCommentPop->IsActiveSelf());
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
            Tap("Canvas/ToCommentPop/panel/closeBtn");
            EXPECT_FALSE(envelope->ToCommentPop->IsActiveSelf());
            EXPECT_NEAR(envelope->_time, 30.0f, 0.65f) << "restarted at the claim (the closing tween has run since)";
            ASSERT_EQ(bulwark::MainTop::Instance()->AchieveState(), bulwark::MainTop::PageState::Open);
            EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the page still holds the game";
            bulwark::MainTop::Instance()->CloseAchievePage();
            driver.RunSeconds(1.0);
            EXPECT_EQ(RankPop::LevelBarSwapCount() - swaps, 1) << "the swap runs when the page closes";
        } else {
            EXPECT_FALSE(envelope->ToCommentPop->IsActiveSelf());
            EXPECT_NEAR(envelope->_time, 30.0f, 0.65f) << "restarted at the claim (the closing tween has run since)";
        }
        // The timer starts at 30 s at the claim. Tap has already used 0.6 s, so 29 s more gives
        // 29.6 and the panel is still hidden; another 1.5 s gives 31.1 and it is shown.
        if (c.league == 2) {
            // The accelerate panel shows 30 s of play after the claim.
            driver.RunSeconds(29.0);
            EXPECT_FALSE(envelope->AccleratePanel->IsActiveSelf());
            driver.RunSeconds(1.5);
            EXPECT_TRUE(envelope->AccleratePanel->IsActiveSelf());
        }
        // These two leagues open a window at the claim. The half seconds around the tap leave it
        // time to open and to close, and the swap is counted after that.
        if (c.league == 1 || c.league == 5) {
            EXPECT_EQ(prefs().GetInt(c.league == 1 ? "Signin" : "Turntable"), 1) << "held until the window closes";
            driver.RunSeconds(0.5);
            Tap(c.league == 1 ? "Canvas/CheckIn/content/closeBtn" : "Canvas/TurnTable/turntable/closeBtn");
            driver.RunSeconds(0.5);
            EXPECT_EQ(RankPop::LevelBarSwapCount() - swaps, 1) << "the swap runs when the window closes";
        }
        EXPECT_EQ(prefs().GetInt("Signin"), c.league == 1 ? 2 : 1);
        EXPECT_EQ(prefs().GetInt("Turntable"), c.league == 5 ? 2 : 1);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(Gold::PopCount(), 0);
        // A second start pays nothing more.
        const float settled = GoldNow();
        // Exact equality is meant here: both award keys are 0, so the call has nothing left to
        // add.
        Gold::Instance()->UpdateGold();
        EXPECT_EQ(GoldNow(), settled);
    }
}

// League 3 offers no cards, so the promotion pop comes right after the boss reward and no bonus
// enters the sum: the expected gold is plainly 2 x 1440 x the coin rate. The tolerance is doubled
// along with the reward.
TEST_F(LeaguePops, TheVideoDoublePaysTheRewardTwiceInAll) {
    PromoteFrom(2);
    ClaimBossReward();
    ASSERT_NE(Rank(), nullptr);
    const float gold = GoldNow();
    const int diamonds = Diamonds();
    Tap(std::string(kRankPop) + "/panel/adBtn");
    driver.RunSeconds(1.0);
    EXPECT_EQ(engine.Find(kRankPop), nullptr);
    EXPECT_NEAR(GoldNow() - gold, 2.0f * Coin() * 1440.0f, 2.0f);
    EXPECT_EQ(Diamonds() - diamonds, 2 * RankPop::DiamondReward(3));
    EXPECT_EQ(prefs().GetFloat("BossChallengeRankAward", -1.0), 0.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(LeaguePops, ARefusedVideoLeavesThePopAndTheCardsOpen) {
    RefuseVideos();
    PromoteFrom(1);  // league 2 offers cards, the third by video
    ClaimBossReward();
    ASSERT_TRUE(Buffs().IsOpen());
    // The third offer is the video card, taken through its ADGet button; the first is free and
    // uses NormalGet.
    const std::vector<int> cards = Buffs().OfferedCards();
    ASSERT_EQ(cards.size(), 3u);
    const int video = cards[2];
    const int type = Buffs().buffDic.at(video).Type;
    Tap("Canvas/SelectBuffPop/bg/grids/card" + std::to_string(video) + "/ADGet");
    driver.RunSeconds(3.0);
    EXPECT_TRUE(Buffs().IsOpen()) << "the cards stay for another choice";
    // The refusal must neither grant the card nor move the chain on, so its type still counts 0
    // and no promotion pop exists.
    EXPECT_EQ(SelectBuffPop::GetBuffValue(type), 0.0f);
    EXPECT_EQ(engine.Find(kRankPop), nullptr);
    Tap("Canvas/SelectBuffPop/bg/grids/card" + std::to_string(cards[0]) + "/NormalGet");
    ASSERT_NE(Rank(), nullptr);

    const float gold = GoldNow();
    const int diamonds = Diamonds();
    Tap(std::string(kRankPop) + "/panel/adBtn");
    driver.RunSeconds(3.0);
    ASSERT_NE(Rank(), nullptr) << "a refused double leaves the pop";
    EXPECT_EQ(GoldNow(), gold);
    EXPECT_EQ(Diamonds(), diamonds);
    // The award is still pending in its key, so the plain claim below can pay it. The diamond
    // difference is taken from before the refused video, which shows that exactly one reward was
    // given over both taps.
    EXPECT_GT(prefs().GetFloat("BossChallengeRankAward"), 0.0);
    Tap(std::string(kRankPop) + "/panel/claimBtn");
    EXPECT_EQ(Diamonds() - diamonds, RankPop::DiamondReward(2));
}

TEST_F(LeaguePops, AQuitWithTheBossRewardPopOpenPaysItsAwardOnceAtTheRestart) {
    PromoteFrom(0);
    ASSERT_NE(BossPop(), nullptr);
    // Both sums are already saved while only the first pop is open. That is why a quit at this
    // point loses neither.
    const float award = static_cast<float>(prefs().GetFloat("BossChallengeAward"));
    const float rankAward = static_cast<float>(prefs().GetFloat("BossChallengeRankAward"));
    ASSERT_GT(award, 0.0f);
    const float before = GoldNow();
    driver.Quit();
    // Loading the main scene after Quit plays the restart with the saved keys kept. Both awards go
    // to the balance directly and the reward pop does not come back.
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(1.0);
    EXPECT_NEAR(GoldNow() - before, award + rankAward, 1.0f);
    EXPECT_EQ(prefs().GetFloat("BossChallengeAward"), 0.0);
    EXPECT_EQ(engine.Find(kBossPop), nullptr);
    const float paid = GoldNow();
    // A second load finds the key at 0 and must leave the balance exactly as it was.
    engine.GetScenes().LoadScene(bulwark::kMainScene);
    driver.RunSeconds(1.0);
    EXPECT_EQ(GoldNow(), paid) << "paid once";
    EXPECT_EQ(Gold::PopCount(), 0);
}

// Bad tables: a card missing from the buff table is left out; a row with no valid card, and
// a missing or malformed table, leave the chain to go on without cards.
TEST_F(LeaguePops, BadBuffTablesLeaveTheChainWithoutTheirCards) {
    struct Case {
        const char* name;
        const char* buffs;   // null: the shipped table
        const char* rows;
        std::vector<int> offered;  // at league 2
    };
    // With buff 1 as the sole entry, 77 in the rows below is an unknown card. Row ID 3 is the one
    // that serves league 2.
    const char* oneBuff = R"(<BuffDatas><BuffData ID="1" Type="1" NameKey="buff_name_1" IconKey="buff_des_1" Icon="null" Value1="5"/></BuffDatas>)";
    const std::vector<Case> cases{
        {"an unknown card is skipped", oneBuff, R"(<LevelSetBuffDatas><LevelSetBuffData ID="3" BuffID="1,77"/></LevelSetBuffDatas>)", {1}},
        {"a row of unknown cards", oneBuff, R"(<LevelSetBuffDatas><LevelSetBuffData ID="3" BuffID="77"/></LevelSetBuffDatas>)", {}},
        {"an empty row", oneBuff, R"(<LevelSetBuffDatas><LevelSetBuffData ID="3" BuffID=""/></LevelSetBuffDatas>)", {}},
        {"a malformed buff table", "<BuffDatas><BuffData ID=", nullptr, {}},
        {"a malformed row table", nullptr, "<LevelSetBuffDatas", {}},
        {"a wrong root", nullptr, "<Other/>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.GetPrefs().DeleteAll();
        testutil::SettleTutorial(prefs());
        // The tables are put in place before PromoteFrom, whose boot reads them.
        if (c.buffs) engine.GetResources().AddText("DataConfig/BuffData", c.buffs);
        if (c.rows) engine.GetResources().AddText("DataConfig/LevelSetBuffData", c.rows);
        warnings.clear();
        PromoteFrom(1);
        // The offer is known before any pop is claimed. An empty list means the chain goes from
        // the boss reward straight to the promotion.
        EXPECT_EQ(Buffs().OfferedCards(), c.offered);
        ClaimBossReward();
        EXPECT_EQ(Buffs().IsOpen(), !c.offered.empty());
        if (Buffs().IsOpen()) Tap("Canvas/SelectBuffPop/bg/grids/card1/NormalGet");
        EXPECT_NE(Rank(), nullptr) << "the promotion pop follows";
        EXPECT_FALSE(warnings.empty()) << "the bad data is logged";
        Tap(std::string(kRankPop) + "/panel/claimBtn");
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// Cards of one type add up: the maximum of 2 becomes 2 + 1 + 2 = 5, and the menu shows it without
// a reload. The sum 3 is saved under the type, not the card, so cards 2 and 102 share the key
// PlayerBuffData2.
TEST_F(LeaguePops, ALightningCardRaisesTheChargeMaximumAtOnce) {
    Boot();
    bulwark::Menu* menu = bulwark::Menu::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->shanDianSkillMaxCount, 2);
    Buffs().AddBuff(2);    // +1 charge
    Buffs().AddBuff(102);  // +2 charges
    EXPECT_FLOAT_EQ(SelectBuffPop::GetBuffValue(2), 3.0f);
    EXPECT_EQ(menu->shanDianSkillMaxCount, 5);
    EXPECT_EQ(prefs().GetFloat("PlayerBuffData2"), 3.0);
}
