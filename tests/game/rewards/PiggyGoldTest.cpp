#include "game/rewards/PiggyGold.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/combat/Pool.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/MainLayout.h"
#include "game/combat/Brick.h"
#include "game/combat/FieldLayout.h"
#include "engine/ui/Text.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/TTADManager.h"
#include "game/progression/League.h"
#include "sdkbridge/desktop/DesktopPlatform.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using bulwark::PiggyGold;
using bulwark::RecorderKey;

namespace {

constexpr const char* kButton = "Canvas/piggyBank/piggyBtn";
constexpr const char* kFree = "Canvas/piggyPop/scalePop/freeBtn";
constexpr const char* kVideo = "Canvas/piggyPop/scalePop/claimBtn";
constexpr const char* kClose = "Canvas/piggyPop/scalePop/closeBtn";

/// The bank as the player reaches it: taps land where the controls are drawn.
class PiggyBank : public testutil::MainSceneTest {
protected:
    PiggyBank() { engine::InstallPointerRoute(driver, engine); }
    PiggyGold& bank() { return *PiggyGold::Instance(); }
    std::string Stored() { return prefs().Get(RecorderKey::PiggyGold); }
    std::string Label() { return driver.Find("Canvas/piggyBank/gold")->GetComponent<engine::Text>()->text; }
    static float Target(int league) { return bulwark::League::Instance()->leagueTarget[static_cast<std::size_t>(league)]; }
    void Open() {
        ASSERT_TRUE(driver.Tap(kButton));
        driver.RunFrames(20);  // the panel scales in on real time
        ASSERT_TRUE(bank().IsPopOpen());
    }
    /// Lets the pop scale out and the four delayed credits land.
    void Settle() { driver.RunSeconds(2.0); }
};

}  // namespace

// Deposits add up to twice the league's target and no further; the store keeps the whole
// number, halves away from zero; a league drop shows the lower cap and the next deposit keeps it.
TEST_F(PiggyBank, DepositsStopAtTheCapOfTheLeagueInForce) {
    struct Case {
        const char* name;
        int league;
        const char* stored;
        float deposit;  // < 0: the cap plus this
        const char* expected;  // null: the cap
    };
    const Case cases[] = {
        {"below the cap", 0, "100", 150.0f, "250"},
        {"exactly to the cap", 0, "500", 100.0f, "600"},
        {"over the cap", 0, "550", 100.0f, nullptr},
        {"a full bank", 0, "600", 1.0f, nullptr},
        {"a half rounds up", 0, "0", 2.5f, "3"},
        {"half a coin", 0, "0", 0.5f, "1"},
        {"less than half", 0, "10", 0.4f, "10"},
        {"a league drop below the content", 1, "100000000", 1.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetInt(std::string(RecorderKey::league.name), c.league);
        prefs().SetString(std::string(RecorderKey::PiggyGold.name), c.stored);
        Boot();
        const float cap = 2.0f * Target(c.league);
        EXPECT_FLOAT_EQ(bank().Cap(), cap);
        if (std::stof(c.stored) > cap) {
            EXPECT_EQ(Label(), bulwark::Conversion::StringUnit(cap)) << "the gauge shows the cap";
        }
        bank().GetGold(c.deposit);
        const std::string expected = c.expected ? c.expected : bulwark::Conversion::StoreText(cap);
        EXPECT_EQ(Stored(), expected);
        EXPECT_EQ(Label(), bulwark::Conversion::StringUnit(std::stof(expected)));
    }
    EXPECT_FLOAT_EQ(Target(0), 300.0f) << "the league's own table is left alone";
}

// A numbered brick reaching the bottom trigger clears the screen: what it was worth goes into
// the bank, not into gold; the pig and the free claim, tapped, pay it into gold.
TEST_F(PiggyBank, AScreenClearFillsTheBankAndTheFreeClaimEmptiesItIntoGold) {
    prefs().SetInt(std::string(RecorderKey::maxFortLv.name), 1);
    prefs().SetString(std::string(RecorderKey::PiggyGold.name), "0");
    Boot();
    const float gold = bulwark::Gold::ReadBalance();
    engine::GameObject* brick = bulwark::Pool::Take(bulwark::Brick::kPool, {0.0f, 1.6f, -20.0f});
    ASSERT_NE(brick, nullptr);
    brick->GetComponent<bulwark::Brick>()->healthInt = 60.0f;
    driver.RunFrames(2);
    brick->GetTransform()->SetPosition({0.0f, 1.6f, bulwark::FieldLayout::kBrickTriggerZ});
    ASSERT_TRUE(driver.RunUntil([&] { return Stored() != "0"; }, 2.0)) << "the bottom trigger clears the screen";
    EXPECT_EQ(Stored(), "120") << "60 health x the level-1 factor 2";
    EXPECT_EQ(Label(), "120");
    driver.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance(), gold) << "no gold at once";
    Open();
    ASSERT_TRUE(driver.Tap(kFree));
    EXPECT_EQ(Stored(), "0");
    Settle();
    EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - gold, 120.0f);
}

// Both claims pay the whole content as four credits (at least 1 gold each) and empty the bank.
TEST_F(PiggyBank, AClaimPaysTheContentIntoGoldAndEmptiesTheBank) {
    const std::pair<const char*, float> cases[] = {{"400", 400.0f}, {"0", 4.0f}, {"2", 4.0f}};
    for (const char* claim : {kFree, kVideo}) {
        for (auto [stored, paid] : cases) {
            SCOPED_TRACE(std::string(claim) + " of " + stored);
            prefs().SetString(std::string(RecorderKey::PiggyGold.name), stored);
            Boot();
            Open();
            const float before = bulwark::Gold::ReadBalance();
            ASSERT_TRUE(driver.Tap(claim));
            Settle();
            EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - before, paid);
            EXPECT_EQ(Stored(), "0");
            EXPECT_EQ(Label(), "0");
            EXPECT_FALSE(bank().IsPopOpen());
            EXPECT_FALSE(driver.Find("Canvas/piggyPop")->IsActiveSelf());
            EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        }
    }
}

// The pop pauses the game without counting as a counting pop, plays its jingle while open and
// offers the free claim only until its first close in the visit.
TEST_F(PiggyBank, TheFreeClaimGoesAtTheFirstCloseOfTheVisit) {
    Boot();
    const int pops = bulwark::Gold::PopCount();
    Open();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(bulwark::Gold::PopCount(), pops);
    EXPECT_FLOAT_EQ(driver.Find("Canvas/piggyPop/scalePop")->GetTransform()->GetLocalScale().x, PiggyGold::kPopScale);
    EXPECT_TRUE(driver.Find(kFree)->IsActiveInHierarchy());
    EXPECT_TRUE(bank().audioGO) << "the jingle plays";
    ASSERT_TRUE(driver.Tap(kClose));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(driver.Find("Canvas/piggyPop")->IsActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(bank().audioGO) << "the jingle is stopped";
    Open();
    EXPECT_FALSE(driver.Find(kFree)->IsActiveSelf()) << "not again in this visit";
    EXPECT_TRUE(driver.Find(kVideo)->IsActiveInHierarchy());
    ASSERT_TRUE(driver.Tap(kClose));
    driver.RunSeconds(0.5);
    Boot();  // a new visit of the main scene
    Open();
    EXPECT_TRUE(driver.Find(kFree)->IsActiveInHierarchy());
}

// The video claim records the bank hint as done at the press; a watched video pays once,
// however often the button was pressed, and only while the pop is still open.
TEST_F(PiggyBank, TheVideoClaimPaysOnceWhileThePopIsOpen) {
    struct Case {
        const char* name;
        bool couldShow;
        bool closeFirst;  // the pop is closed while the video plays
        float paid;
        int bankGuide;
    };
    const Case cases[] = {
        {"two presses, one video paid", true, false, 800.0f, 1},
        {"no video to show", false, false, 0.0f, 0},
        {"closed before the answer", true, true, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetInt(std::string(RecorderKey::BankGuide.name), 0);
        prefs().SetString(std::string(RecorderKey::PiggyGold.name), "800");
        if (c.closeFirst) {
            engine.Get<engine::Application>().isEditor = false;
            bulwark::sdk::InstallDesktopHost(engine, bulwark::sdk::AdAnswer::Watch);
        }
        Boot();
        bulwark::TTADManager::Instance()->couldShow = c.couldShow;
        Open();
        const float before = bulwark::Gold::ReadBalance();
        bank().OnClaimBtn();
        if (c.closeFirst) {
            bank().OnBackBtn();
        } else {
            bank().OnClaimBtn();
        }
        EXPECT_EQ(prefs().Get(RecorderKey::BankGuide), c.bankGuide) << "set at the press";
        engine::Transform* canvas = driver.Find("Canvas")->GetTransform();
        engine::Transform* last = canvas->GetChild(canvas->GetChildCount() - 1);
        const engine::Transform* line = last->Find("Dotw/BGText");
        EXPECT_EQ(line && line->GetGameObject()->GetComponent<engine::Text>()->text == "Connection problem. Please try again later.",
                  !c.couldShow)
            << "the \"NetBad\" toast only when no video can show";
        ASSERT_TRUE(driver.RunUntil([] { return bulwark::TTADManager::Instance()->GetOpenRequestCount() == 0; }, 15.0));
        Settle();
        EXPECT_FLOAT_EQ(bulwark::Gold::ReadBalance() - before, c.paid);
        EXPECT_EQ(Stored(), c.paid > 0.0f ? "0" : "800");
        EXPECT_EQ(bank().IsPopOpen(), !c.couldShow) << "a refused video leaves the pop open";
        if (bank().IsPopOpen()) bank().OnBackBtn();
        Settle();
    }
}

// A "PiggyGold" that is not a number reads as an empty bank with a log line; the store and
// the rest of the save are left as they are until the next deposit.
TEST_F(PiggyBank, AnUnreadableContentReadsAsEmpty) {
    prefs().SetString(std::string(RecorderKey::PiggyGold.name), "12##34");
    prefs().SetString(std::string(RecorderKey::Gold.name), "777");
    Boot();
    EXPECT_FLOAT_EQ(PiggyGold::Content(), 0.0f);
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(Stored(), "12##34");
    EXPECT_EQ(prefs().GetString("Gold"), "777");
    bool logged = false;
    for (const std::string& line : warnings) logged = logged || line.find("PiggyGold") != std::string::npos;
    EXPECT_TRUE(logged);
    bank().GetGold(5.0f);
    EXPECT_EQ(Stored(), "5");
}

// The bank hint's preparation pauses the game and closes the shop and the side menu only for
// a player with a level-5 fort who has not used the video claim; it starts no hint.
TEST_F(PiggyBank, TheBankHintPreparationWaitsForALevelFiveFortAndAnUnusedVideoClaim) {
    struct Case {
        int maxFortLv;
        int bankGuide;
        bool pauses;
    };
    for (const Case& c : {Case{5, 0, true}, Case{4, 0, false}, Case{9, 1, false}}) {
        SCOPED_TRACE(c.maxFortLv * 10 + c.bankGuide);
        prefs().SetInt(std::string(RecorderKey::maxFortLv.name), c.maxFortLv);
        prefs().SetInt(std::string(RecorderKey::BankGuide.name), c.bankGuide);
        Boot();
        bank().CheckBankGuide();
        EXPECT_EQ(engine::Time::TimeScale(), c.pauses ? 0.0f : 1.0f);
        engine::Time::SetTimeScale(1.0f);
    }
}

// The gauge sits clear of every other main-screen control, the aim area and the kill
// counter's skull, so a player can reach the pig and read the amount.
TEST_F(PiggyBank, TheGaugeOverlapsNothingOnTheMainScreen) {
    using bulwark::MainLayout;
    auto overlap = [](const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; };
    const glm::vec4 gauge = MainLayout::kPiggyBank.ReferenceRect();
    for (const bulwark::UiPlace& other : MainLayout::kButtons) {
        if (other.name == MainLayout::kPiggyBank.name) continue;
        EXPECT_FALSE(overlap(gauge, other.ReferenceRect())) << std::string(other.name);
    }
    EXPECT_FALSE(overlap(gauge, MainLayout::kAimArea.ReferenceRect()));
    Boot();
    auto screenRect = [&](const char* path) {
        const auto c = driver.Find(path)->GetComponent<engine::RectTransform>()->GetScreenCorners();
        glm::vec4 r{c[0], c[0]};
        for (const glm::vec2& p : c) r = {std::min(r.x, p.x), std::min(r.y, p.y), std::max(r.z, p.x), std::max(r.w, p.y)};
        return r;
    };
    EXPECT_FALSE(overlap(screenRect("Canvas/piggyBank"), screenRect("Canvas/ZombieDeadCountTips/icon")));
    EXPECT_FALSE(overlap(screenRect("Canvas/piggyBank"), screenRect("Canvas/ZombieDeadCountTips/parent")));
}
