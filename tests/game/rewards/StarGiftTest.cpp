/*
 * These tests play the main scene's star gift, a ladder of videos that pays diamonds, and the star
 * shop page that shows the same ladder. The fixture feeds taps through the pointer route and then
 * runs frames or seconds, so payments and slides finish before anything is checked. Stored
 * preferences hold the balance, the level and the videos counted towards the next step, and the
 * panel and the page both draw from them. Values a test depends on at load time, such as the reset
 * date and the clock, must therefore be set before Boot.
 */
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRoute.h"
#include "engine/ui/Text.h"
#include "game/foundation/Diamond.h"
#include "game/foundation/Gold.h"
#include "game/foundation/SDKManager.h"
#include "game/foundation/TTADManager.h"
#include "game/foundation/Tips.h"
#include "game/foundation/UIText.h"
#include "game/foundation/StorePage.h"
#include "game/rewards/StarGift.h"
#include "game/rewards/StarShop.h"
#include "game/rewards/StarShopBtn.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPanelLadder = "Canvas/starGiftBG/starGift/StarGift";
constexpr const char* kPageLadder = "Canvas/StarShop/panel/StarGift";
constexpr const char* kPage = "Canvas/StarShop";

// The main scene played through the real pointer route, the star gift reached as a player does.
class StarGiftTest : public testutil::MainSceneTest {
protected:
    StarGiftTest() { engine::InstallPointerRoute(driver, engine); }

    // Moves the wall clock to a local date and time, which decides whether the next load counts as
    // a new day. The ASSERT leaves only this helper, so after a bad string the calling test
    // carries on with the old clock.
    void SetNow(const char* when) {
        double epoch = 0.0;
        ASSERT_TRUE(engine::Time::ParseLocal(when, epoch)) << when;
        engine.GetClock().SetWallClock(epoch);
    }
    int Star() { return prefs().GetInt("star", 0); }
    std::string Reward(const char* ladder) { return Text(ladder, "rewardText"); }
    std::string Progress(const char* ladder) { return Text(ladder, "persent"); }
    std::string Text(const char* ladder, const char* child) {
        engine::GameObject* go = driver.Find(std::string(ladder) + "/" + child);
        return go ? go->GetComponent<engine::Text>()->text : std::string("<none>");
    }
    bool ButtonOn(const char* ladder) {
        return driver.Find(std::string(ladder) + "/adBtn")->GetComponent<engine::Button>()->IsInteractable();
    }
    // The diamond counter opens the panel; its video button plays one video, paid a frame later.
    void OpenPanel() {
        ASSERT_TRUE(driver.Tap("Canvas/Topbar/diamondBar"));
        // Half a second lets the panel finish opening, so a later tap on its buttons can land.
        driver.RunSeconds(0.5);
    }
    void Watch() {
        ASSERT_TRUE(driver.Tap(std::string(kPanelLadder) + "/adBtn"));
        driver.RunFrames(3);
    }
    // Looks only at the direct children of Canvas and returns the text keys, not the translated
    // strings, so the result does not depend on the language set.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (engine::Transform* t : driver.Find("Canvas")->GetTransform()->GetChildren())
            if (auto* tips = t->GetGameObject()->GetComponent<bulwark::Tips>())
                if (auto* text = tips->StringText.Get()) out.push_back(text->key);
        return out;
    }
};

struct Step {
    int video;  ///< the videos watched so far today
    const char* reward;
    const char* progress;
    // Expected value of the giftLevel key; 4 means the ladder is finished and its button is off.
    int level;
    int paid;  ///< diamonds paid by the day's videos so far
};

}  // namespace

TEST_F(StarGiftTest, TheDaysTenVideosClimbTheLadderForEightyOneDiamonds) {
    // The last row expects "RECEIVED", and that label depends on the system language, so the
    // language is fixed first.
    engine.Get<engine::Application>().systemLanguage = engine::SystemLanguage::English;
    Boot();
    // Payments are measured as a difference from this balance, whatever the scene starts with.
    const int start = Star();
    OpenPanel();
    ASSERT_TRUE(driver.Find(kPanelLadder)->IsActiveInHierarchy());
    // Two videos pay 5, three pay 7 and five pay 10, so the total runs 10, then 10 + 21 = 31, then
    // 31 + 50 = 81. The rows include both sides of each change of step: after 2 videos the label
    // already offers +7, and the third video brings the total to 17.
    const Step steps[] = {
        {0, "+5", "0/2", 1, 0},    {1, "+5", "1/2", 1, 5},    {2, "+7", "0/3", 2, 10},   {3, "+7", "1/3", 2, 17},
        {5, "+10", "0/5", 3, 31},  {6, "+10", "1/5", 3, 41},  {9, "+10", "4/5", 3, 71},
        {10, "+10", "RECEIVED", 4, 81},
    };
    int watched = 0;
    for (const Step& s : steps) {
        // The count carries over from row to row, so only the missing videos are watched: going
        // from row 3 to row 5 plays two. The first row plays none and checks the untouched ladder.
        while (watched < s.video) {
            Watch();
            ++watched;
        }
        SCOPED_TRACE("after " + std::to_string(s.video) + " videos");
        // The panel and the shop page each have a ladder of their own, and both must follow a
        // video watched on the panel.
        for (const char* ladder : {kPanelLadder, kPageLadder}) {
            EXPECT_EQ(Reward(ladder), s.reward) << ladder;
            EXPECT_EQ(Progress(ladder), s.progress) << ladder;
            EXPECT_EQ(ButtonOn(ladder), s.level < 4) << ladder;
        }
        EXPECT_EQ(prefs().GetInt("giftLevel", 0), s.level);
        EXPECT_EQ(Star() - start, s.paid);
    }
    // The finished ladder's button takes no more videos, and nothing more pays.
    const int requests = bulwark::SDKManager::Instance()->GetAdStats().requests;
    // The result of the tap is left unchecked, since what matters is that no request and no
    // diamonds follow.
    driver.Tap(std::string(kPanelLadder) + "/adBtn");
    driver.RunFrames(3);
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses a finished ladder.
    driver.Find(kPanelLadder)->GetComponent<bulwark::StarGift>()->OnAdBtn();
    driver.RunFrames(3);
    EXPECT_EQ(bulwark::SDKManager::Instance()->GetAdStats().requests, requests);
    EXPECT_EQ(Star() - start, 81);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs().GetInt("adViewNumber", -1), 0);
}

TEST_F(StarGiftTest, TheFinishedLabelFollowsTheSystemLanguage) {
    struct Case {
        engine::SystemLanguage language;
        const char* label;
    };
    // Both Simplified Chinese and plain Chinese give the Chinese label, while Traditional Chinese
    // falls back to English like Japanese does.
    for (const Case& c : {Case{engine::SystemLanguage::English, "RECEIVED"}, Case{engine::SystemLanguage::ChineseSimplified, "已领取"},
                          Case{engine::SystemLanguage::Chinese, "已领取"}, Case{engine::SystemLanguage::ChineseTraditional, "RECEIVED"},
                          Case{engine::SystemLanguage::Japanese, "RECEIVED"}}) {
        engine.Get<engine::Application>().systemLanguage = c.language;
        EXPECT_EQ(bulwark::StarGift::FinishedLabel(), c.label);
    }
    engine.Get<engine::Application>().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    SetNow("2025-03-10T09:00:00");
    // The date as year, month and day matches the clock set above, so the load sees the day as
    // already reset and keeps the stored level 4.
    prefs().SetInt("DailyResetDate", 20250310);
    prefs().SetInt("giftLevel", 4);
    Boot();
    EXPECT_EQ(Progress(kPageLadder), "已领取");
    EXPECT_EQ(Reward(kPageLadder), "+10");
    EXPECT_FALSE(ButtonOn(kPageLadder));
}

// The daily reset runs a frame after the scene starts, after the ladders first read the keys;
// the load whose reset refilled the ladder shows the new day's first step.
TEST_F(StarGiftTest, TheNextDaysLoadShowsTheLadderFromItsFirstStep) {
    SetNow("2025-03-10T09:00:00");
    prefs().SetInt("DailyResetDate", 20250310);
    prefs().SetInt("giftLevel", 4);
    prefs().SetInt("adViewNumber", 0);
    // The clock moves on a day after the finished ladder is stored, so Boot finds a reset date one
    // day old, 20250310 against 20250311, and refills the ladder.
    SetNow("2025-03-11T08:00:00");
    Boot();
    ASSERT_EQ(prefs().GetInt("NewDay", 0), 1) << "this load refilled the day";
    OpenPanel();
    for (const char* ladder : {kPageLadder, kPanelLadder}) {
        EXPECT_EQ(Reward(ladder), "+5") << ladder;
        EXPECT_EQ(Progress(ladder), "0/2") << ladder;
        EXPECT_TRUE(ButtonOn(ladder)) << ladder;
    }
    // Checks the component's own copy of the level as well, since labels could be right while the
    // field still held yesterday's 4.
    EXPECT_EQ(driver.Find(kPageLadder)->GetComponent<bulwark::StarGift>()->giftLevel, 1);
}

TEST_F(StarGiftTest, WithoutAVideoToShowTheLadderSaysNetBadAndStays) {
    Boot();
    // Set after Boot, on the manager the running scene uses, so that the press finds no video to
    // play.
    bulwark::TTADManager::Instance()->couldShow = false;
    OpenPanel();
    const int start = Star();
    Watch();
    // Comparing the whole list also proves that the press raised exactly one message.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"NetBad"});
    EXPECT_EQ(Progress(kPanelLadder), "0/2");
    EXPECT_EQ(prefs().GetInt("adViewNumber", -1), 0);
    EXPECT_EQ(Star(), start);
}

// The store page's own button slides the star shop down over it; the page's close slides it
// back up and leaves the game paused for the store page still open below.
TEST_F(StarGiftTest, TheStarShopSlidesOverTheStorePageAndBack) {
    prefs().SetInt("star", 42);
    Boot();
    engine::GameObject* page = driver.Find(kPage);
    // While closed the page stays in the scene, parked at kRestY; open, it sits at 0. Its height
    // is therefore the test for open or closed here.
    EXPECT_FLOAT_EQ(page->GetTransform()->GetLocalPosition().y, bulwark::StarShop::kRestY);
    driver.Find("Canvas/StorePage")->GetComponent<bulwark::StorePage>()->Open();
    driver.RunSeconds(0.5);
    ASSERT_TRUE(driver.Tap("Canvas/StorePage/panel/starShopBtn"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    driver.RunSeconds(0.4);  // real time: the game is paused
    EXPECT_FLOAT_EQ(page->GetTransform()->GetLocalPosition().y, 0.0f);
    EXPECT_EQ(Text("Canvas/StarShop/panel/balance", "starText"), "42");
    EXPECT_EQ(Reward(kPageLadder), "+5");

    // A row's credit: the balance on the page follows.
    driver.Find("Canvas/StorePage/panel")->GetComponent<bulwark::StarShopBtn>()->GetStar(8);
    // The 42 stored before the load plus the 8 credited.
    EXPECT_EQ(Star(), 50);
    EXPECT_EQ(Text("Canvas/StarShop/panel/balance", "starText"), "50");

    ASSERT_TRUE(driver.Tap("Canvas/StarShop/panel/closeBtn"));
    driver.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(page->GetTransform()->GetLocalPosition().y, bulwark::StarShop::kRestY);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the store page is still open";
    // One popup is still counted, the store page. Only when that one goes back as well does the
    // time scale return to 1.
    EXPECT_EQ(bulwark::Gold::PopCount(), 1);
    driver.Find("Canvas/StorePage")->GetComponent<bulwark::StorePage>()->Back();
    driver.RunSeconds(0.5);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // From the star-gift panel's button, over the running game: the close lets it run again.
    OpenPanel();
    ASSERT_TRUE(driver.Tap("Canvas/starGiftBG/starGift/starGetNew"));
    driver.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(page->GetTransform()->GetLocalPosition().y, 0.0f);
    // The panel alone left the game running, so this pause belongs to the shop page and has to end
    // with it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(driver.Tap("Canvas/StarShop/panel/closeBtn"));
    driver.RunSeconds(0.4);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(bulwark::Diamond::Instance()->IsStarGiftOpen()) << "the panel is still there below";
    ASSERT_TRUE(driver.Tap("Canvas/starGiftBG/starGift/closeBtn"));
    driver.RunSeconds(0.5);
    EXPECT_FALSE(driver.Find("Canvas/starGiftBG")->IsActiveSelf());
}
