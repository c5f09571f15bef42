/*
 * Checks the shop page's upgrade tab, where nine attack steps and nine discount steps are bought
 * in order for gold. The stored "upLevel" and "downLevel" name the next step to buy; row states,
 * prices and the two factors follow from them and the balance. The tests read the page both
 * through its JSON description and through the row objects on the canvas, so the data and the
 * display are checked against each other. Others cover the caption language, the tabs, the
 * interstitial request, the opening and closing tweens, and the guide that leads to the first
 * discount step.
 */
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/ShootShop3D.h"
#include "game/board/ShopChange.h"
#include "game/board/ShopManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/SDKManager.h"
#include "game/tutorial/GuideController.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using bulwark::Gold;
using bulwark::ShopChange;
using bulwark::ShootShop3D;

namespace {

// States and Field read the page's own description, while Row and Child reach the scene objects.
// Steps are numbered from 1 to 9 within a track, rows from 1 to 18 across both tracks.
class Upgrades : public testutil::MainSceneTest {
protected:
    ShopChange& page() { return *ShopChange::Instance(); }
    nlohmann::json Rows() {
        nlohmann::json out;
        page().Describe(out);
        return out;
    }
    /// The states of a track's nine rows ("owned", "locked", "buy", "short").
    std::vector<std::string> States(const char* track) {
        std::vector<std::string> out;
        // The named copy keeps the JSON alive through the loop; before C++23, looping over
        // Rows()[track] directly would leave a reference into a destroyed temporary. As the copy
        // is const, the track must exist, because the const operator[] does not add a missing key.
        const nlohmann::json rows = Rows();
        for (const auto& row : rows[track]) out.push_back(row["state"]);
        return out;
    }
    // Takes a step counted from 1, so step 9 reads element 8. The field must hold a string, or get
    // throws.
    std::string Field(const char* track, int step, const char* field) {
        return Rows()[track][static_cast<std::size_t>(step - 1)][field].get<std::string>();
    }
    engine::GameObject* Row(int number) { return driver.Find("Canvas/shop/otherView/content/vip" + std::to_string(number)); }
    // A path that is not found gives null, but the row itself has to exist.
    engine::GameObject* Child(int number, const char* path) {
        engine::Transform* t = Row(number)->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    int Counted() { return prefs().GetInt("AbleUpgradeCount"); }
    void SetGold(const std::string& gold) {
        // The balance is stored as text. UpdateUI also adds to AbleUpgradeCount, so a test that
        // measures the counter must take its starting value after this call.
        prefs().SetString("Gold", gold);
        page().UpdateUI();
    }
};

// Expands runs into a full list: {3, "owned"}, {1, "short"}, {5, "locked"} becomes nine entries,
// one for each step of a track.
std::vector<std::string> Steps(std::initializer_list<std::pair<int, const char*>> runs) {
    std::vector<std::string> out;
    for (auto [count, state] : runs) out.insert(out.end(), static_cast<std::size_t>(count), state);
    return out;
}

}  // namespace

TEST_F(Upgrades, EveryStepShowsOwnedCurrentOrLockedByTheStoredSteps) {
    struct Case {
        const char* name;
        int upLevel;  // 0: absent
        int downLevel;
        std::vector<std::string> attack;
        std::vector<std::string> discount;
    };
    // A stored 4 means that steps 1 to 3 are owned and step 4 is next; 10 lies past the last step,
    // so all nine are owned. The next step reads "short" because the starting balance is below its
    // price.
    const std::vector<Case> cases = {
        {"a fresh game", 0, 0, Steps({{1, "short"}, {8, "locked"}}), Steps({{1, "short"}, {8, "locked"}})},
        {"attack step 4 next", 4, 0, Steps({{3, "owned"}, {1, "short"}, {5, "locked"}}), Steps({{1, "short"}, {8, "locked"}})},
        {"every attack step bought", 10, 0, Steps({{9, "owned"}}), Steps({{1, "short"}, {8, "locked"}})},
        {"every discount step bought", 0, 10, Steps({{1, "short"}, {8, "locked"}}), Steps({{9, "owned"}})},
        {"a step out of range counts as all bought", 0, 99, Steps({{1, "short"}, {8, "locked"}}), Steps({{9, "owned"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero removes the key instead of storing 0, so the default for an absent value is what
        // gets tested. It also clears what the previous case left behind.
        c.upLevel ? prefs().SetInt("upLevel", c.upLevel) : prefs().DeleteKey("upLevel");
        c.downLevel ? prefs().SetInt("downLevel", c.downLevel) : prefs().DeleteKey("downLevel");
        Boot();
        EXPECT_EQ(States("attack"), c.attack);
        EXPECT_EQ(States("discount"), c.discount);
    }
}

TEST_F(Upgrades, AFreshGameOffersStepOneOfEachTrackAtItsPrice) {
    Boot();
    ShootShop3D::Instance()->OnShopBtn();
    page().OnOtherBtn();
    driver.RunFrames(1);
    // The list alternates: discount step s is row 2s - 1, attack step s row 2s.
    EXPECT_EQ(Field("attack", 1, "price"), "46,000");
    EXPECT_EQ(Field("discount", 1, "price"), "27,000");
    // The expected text goes through the same formatter as the page, so this checks the price and
    // not the wording of large numbers.
    EXPECT_EQ(Field("discount", 9, "price"), bulwark::Conversion::StringUnit(3.2896327e24f));
    EXPECT_EQ(Child(1, "sprite/name")->GetComponent<engine::Text>()->text, "Lv.1");
    EXPECT_EQ(Child(2, "sprite/name")->GetComponent<engine::Text>()->text, "Lv.2");
    EXPECT_EQ(Child(2, "button/price")->GetComponent<engine::Text>()->text, "46,000");
    // The caption counts rows, not steps: row 18 is attack step 9 and still reads "Lv.18".
    EXPECT_EQ(Child(18, "sprite/name")->GetComponent<engine::Text>()->text, "Lv.18");
    EXPECT_EQ(Child(1, "English/percent")->GetComponent<engine::Text>()->text, "5%");
    // Row 16 is attack step 8.
    EXPECT_EQ(Child(16, "English_Atk/percent")->GetComponent<engine::Text>()->text, "225%");
    // The guide copies this button, so it has to be the one of discount step 1.
    EXPECT_EQ(page().teachBtn.Get(), Child(1, "button")->GetComponent<engine::Button>());
    // Both factors are 1 until a step is bought; all nine give 6 and 0.3.
    EXPECT_FLOAT_EQ(bulwark::ShopManager::UpAddition(), 1.0f);
    // The factors are read from the preferences on demand, so no refresh is needed between these
    // lines.
    prefs().SetInt("upLevel", 10);
    prefs().SetInt("downLevel", 10);
    EXPECT_FLOAT_EQ(bulwark::ShopManager::UpAddition(), 6.0f);
    // Index 1 is level 2, with a base price of 750, so the full discount brings it to 225.
    EXPECT_FLOAT_EQ(ShootShop3D::GetFortPrice(1), 750.0f * 0.3f);
    EXPECT_FLOAT_EQ(ShootShop3D::GetFortPrice(0), 100.0f) << "level 1 takes no discount";
}

TEST_F(Upgrades, EachRefreshCountsEveryAffordableTrackOnce) {
    struct Case {
        const char* gold;
        const char* attack;
        const char* discount;
        int perRefresh;
    };
    // A balance equal to a price affords it.
    for (const Case& c : {Case{"1000", "short", "short", 0}, Case{"27000", "short", "buy", 1},
                          Case{"46000", "buy", "buy", 2}}) {
        SCOPED_TRACE(c.gold);
        prefs().SetString("Gold", c.gold);
        Boot();
        SetGold(c.gold);
        // Taken after SetGold, whose own refresh has already counted. The two refreshes that
        // follow add 2 x 2 = 4 at 46000, where both tracks are affordable, and 2 x 1 = 2 at 27000.
        const int before = Counted();
        page().UpdateUI();
        page().UpdateUI();
        EXPECT_EQ(Counted() - before, 2 * c.perRefresh);
        EXPECT_EQ(Field("attack", 1, "state"), c.attack);
        EXPECT_EQ(Field("discount", 1, "state"), c.discount);
        // Row 2 is attack step 1. Its button, price colour and tip must agree with the state in
        // the description.
        auto* attackButton = Child(2, "button")->GetComponent<engine::Button>();
        EXPECT_EQ(attackButton->GetInteractableSelf(), std::string(c.attack) == "buy");
        const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
        EXPECT_EQ(Child(2, "button/price")->GetComponent<engine::Text>()->color == red, std::string(c.attack) == "short");
        EXPECT_EQ(Child(2, "Tips")->IsActiveSelf(), std::string(c.attack) == "short");
    }
}

TEST_F(Upgrades, BuyingAStepChargesItsPriceAndOpensTheNext) {
    prefs().SetString("Gold", "100000");
    Boot();
    // 100000 - 46000 leaves 54000, which does not reach attack step 2, so that step opens as
    // "short". The discount step then takes 27000 of the rest.
    page().OnUpClick(1);
    EXPECT_EQ(prefs().GetInt("upLevel"), 2);
    EXPECT_EQ(prefs().GetString("Gold"), "54000");
    EXPECT_EQ(States("attack"), Steps({{1, "owned"}, {1, "short"}, {7, "locked"}}));
    page().OnDownClick(1);
    EXPECT_EQ(prefs().GetInt("downLevel"), 2);
    EXPECT_EQ(prefs().GetString("Gold"), "27000");
    EXPECT_FLOAT_EQ(bulwark::ShopManager::UpAddition(), 1.05f);
    EXPECT_FLOAT_EQ(bulwark::ShopManager::DownAddition(), 0.95f);
}

// The handlers never let the balance go negative nor buy a step twice, whoever calls them.
TEST_F(Upgrades, AStepThatIsNotForSaleChargesNothing) {
    // The balance lies between the two first prices, so the attack step is refused for lack of
    // gold and discount step 2 for being out of order.
    prefs().SetString("Gold", "30000");
    Boot();
    page().OnUpClick(1);  // 46,000 is more than the balance
    page().OnDownClick(2);  // not the next step
    EXPECT_EQ(prefs().GetString("Gold"), "30000");
    // The default of 1 lets the check pass whether the key is absent or holds 1; both mean that
    // nothing has been bought.
    EXPECT_EQ(prefs().GetInt("upLevel", 1), 1);
    EXPECT_EQ(prefs().GetInt("downLevel", 1), 1);
    page().OnDownClick(1);
    page().OnDownClick(1);  // a second press of the same step
    // One charge leaves 30000 - 27000 = 3000.
    EXPECT_EQ(prefs().GetString("Gold"), "3000");
    EXPECT_EQ(prefs().GetInt("downLevel"), 2);
}

TEST_F(Upgrades, TheCaptionsFollowTheSystemLanguage) {
    struct Case {
        engine::SystemLanguage system;
        bool chinese;
    };
    // Simplified Chinese and the unspecified Chinese setting show Chinese captions, while
    // Traditional Chinese falls to English like the other languages.
    for (const Case& c : {Case{engine::SystemLanguage::ChineseSimplified, true}, Case{engine::SystemLanguage::Chinese, true},
                          Case{engine::SystemLanguage::ChineseTraditional, false}, Case{engine::SystemLanguage::English, false},
                          Case{engine::SystemLanguage::Japanese, false}}) {
        SCOPED_TRACE(static_cast<int>(c.system));
        // Set before Boot so that the page finds the language when it starts.
        engine.Get<engine::Application>().systemLanguage = c.system;
        Boot();
        EXPECT_EQ(page().language, c.chinese);
        // The first and last rows of each track stand for the rest. Of a row's four captions
        // exactly one may show, chosen by track and language.
        for (int number : {1, 17}) {  // discount rows
            EXPECT_EQ(Child(number, "Chinese")->IsActiveSelf(), c.chinese);
            EXPECT_EQ(Child(number, "English")->IsActiveSelf(), !c.chinese);
            EXPECT_FALSE(Child(number, "Chinese_Atk")->IsActiveSelf());
            EXPECT_FALSE(Child(number, "English_Atk")->IsActiveSelf());
        }
        for (int number : {2, 18}) {  // attack rows
            EXPECT_EQ(Child(number, "Chinese_Atk")->IsActiveSelf(), c.chinese);
            EXPECT_EQ(Child(number, "English_Atk")->IsActiveSelf(), !c.chinese);
            EXPECT_FALSE(Child(number, "Chinese")->IsActiveSelf());
            EXPECT_FALSE(Child(number, "English")->IsActiveSelf());
        }
    }
}

TEST_F(Upgrades, TheTabsSwapTheViewsAndTheirBackgrounds) {
    Boot();
    engine::GameObject* fortTab = driver.Find("Canvas/shop/fortBtn");
    engine::GameObject* otherTab = driver.Find("Canvas/shop/otherBtn");
    ASSERT_TRUE(fortTab && otherTab);
    EXPECT_EQ(Rows()["tab"].get<std::string>(), "fort") << "the page opens on its fort tab";
    ShootShop3D::Instance()->OnShopBtn();
    // Gives the opening tween time to end, so the tabs are at rest when tapped.
    driver.RunSeconds(0.5);
    driver.Tap("Canvas/shop/otherBtn");
    EXPECT_TRUE(page().otherView->IsActiveSelf());
    EXPECT_EQ(otherTab->GetComponent<engine::Image>()->sprite, "tabSelected");
    EXPECT_EQ(fortTab->GetComponent<engine::Image>()->sprite, "tabUnselected");
    driver.Tap("Canvas/shop/fortBtn");
    EXPECT_FALSE(page().otherView->IsActiveSelf());
    EXPECT_EQ(fortTab->GetComponent<engine::Image>()->sprite, "tabSelected");
    EXPECT_EQ(otherTab->GetComponent<engine::Image>()->sprite, "tabUnselected");
}

TEST_F(Upgrades, OpeningThePageAsksForTheInterstitialOnlyOutsideAGuide) {
    Boot();
    auto& sdk = *bulwark::SDKManager::Instance();
    auto& shop = *ShootShop3D::Instance();
    // Booting may already have made requests, so the test compares against this count.
    const int before = sdk.GetAdStats().requests;
    shop.OnShopBtn();
    EXPECT_EQ(sdk.GetAdStats().requests, before + 1);
    shop.OnShopBackBtn();
    // The page has to finish closing before it is opened again.
    driver.RunSeconds(0.5);
    bulwark::GuideController::Instance()->guideIndex = static_cast<int>(bulwark::GuideIndex::Promote);
    shop.OnShopBtn();
    EXPECT_EQ(sdk.GetAdStats().requests, before + 1);
}

TEST_F(Upgrades, TheShopPageGrowsInAndShrinksOutOnRealTime) {
    Boot();
    auto& shop = *ShootShop3D::Instance();
    shop.OnShopBtn();
    engine::Transform* t = shop.shop->GetTransform();
    // Read before a frame has run, so this is the scale the tween starts from.
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 0.9f);
    driver.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.0f);
    shop.OnShopBackBtn();
    driver.RunSeconds(0.1);
    EXPECT_GT(t->GetLocalScale().x, 1.0f) << "the in-back ease swells a little before it shrinks";
    shop.OnShopBackBtn();  // a second close during the tween changes nothing
    // The pop count drops when the closing tween ends and not when it starts, so the page still
    // counts here, and two close calls must take off just one.
    EXPECT_EQ(Gold::PopCount(), 1);
    driver.RunSeconds(0.2);
    EXPECT_EQ(Gold::PopCount(), 0);
    EXPECT_FALSE(shop.shop->IsActiveSelf());
    // The scale is put back once the page is hidden, so the closing tween leaves no trace on it.
    EXPECT_FLOAT_EQ(t->GetLocalScale().x, 1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(Upgrades, TheUpgradeGuideHighlightsDiscountStepOneAndItsCopyBuysItOnce) {
    prefs().SetString("Gold", "100000");
    Boot();
    auto& guide = *bulwark::GuideController::Instance();
    // No guide is at its upgrade step yet, so the call must not place a copy.
    page().Teach();
    EXPECT_EQ(guide.Grids->GetTransform()->GetChildCount(), 0) << "only while the upgrade guide runs";
    ShootShop3D::Instance()->OnShopBtn();
    page().OnOtherBtn();
    driver.RunSeconds(0.5);
    // Both fields are set by hand to put the guide straight at the step where Teach copies the
    // button.
    guide.guideIndex = static_cast<int>(bulwark::GuideIndex::Promote);
    guide.step = 3;
    page().Teach();
    ASSERT_EQ(guide.Grids->GetTransform()->GetChildCount(), 1);
    engine::GameObject* copy = guide.Grids->GetTransform()->GetChild(0)->GetGameObject();
    // The copy must carry the purchase of the button it was made from. One charge leaves 100000 -
    // 27000 = 73000; two would leave 46000.
    copy->GetComponent<engine::Button>()->Press();
    driver.RunFrames(1);
    EXPECT_EQ(prefs().GetInt("downLevel"), 2);
    EXPECT_EQ(prefs().GetString("Gold"), "73000") << "charged once";
    EXPECT_EQ(guide.Grids->GetTransform()->GetChildCount(), 0) << "the copy goes with the press";
    EXPECT_FALSE(guide.IsGuideRunning()) << "the guide moved on";
}
