/*
 * Checks the diamond balance through the texts its labels receive, the integer saved under the
 * star key, and the gift panel that opens and closes over time. A test registers label callbacks
 * on the component, credits or charges it, and compares the captured strings with the saved value.
 * Fades and start-up refreshes happen in frames, so those tests run the clock before they look.
 */
#include "game/foundation/Diamond.h"

#include "engine/resources/Embedded.h"
#include "game/foundation/CurPrice.h"
#include "game/foundation/Gold.h"
#include "game/foundation/RecorderKey.h"
#include "tests/common/EngineFixture.h"

#include <gtest/gtest.h>

using namespace bulwark;
using Role = Diamond::LabelRole;

namespace {

class DiamondTest : public testutil::EngineTest {
protected:
    DiamondTest() { diamond = scene().CreateGameObject("Diamond")->AddComponent<Diamond>(); }
    // A label of `role` on its own object; returns what it shows.
    std::string* Label(Role role) {
        // Each string has its own heap allocation, so the pointer the callback captured stays
        // valid when the vector grows with later labels.
        texts.push_back(std::make_unique<std::string>("unset"));
        std::string* text = texts.back().get();
        auto* owner = scene().CreateGameObject("label")->AddComponent<testutil::Subscriber>();
        owner->subscription = diamond->AddLabel(role, [text](const std::string& t) { *text = t; });
        return text;
    }
    // The default of -999 is a balance no test reaches, so a missing key can't pass for a stored
    // 0.
    int Stored() { return engine.GetPrefs().GetInt(RecorderKey::star, -999); }
    Diamond* diamond = nullptr;
    std::vector<std::unique_ptr<std::string>> texts;
};

}  // namespace

TEST_F(DiamondTest, EveryLabelShowsTheBalanceInItsForm) {
    std::string* primary = Label(Role::Primary);
    std::string* secondary = Label(Role::Secondary);
    std::string* display = Label(Role::Display);
    std::string* mesh = Label(Role::Mesh);
    Frames(1);
    EXPECT_EQ(*primary, "0");  // first start
    EXPECT_EQ(*display, "0");
    diamond->GetDiamond(12345);
    EXPECT_EQ(Stored(), 12345);
    EXPECT_EQ(*primary, "12345");
    EXPECT_EQ(*secondary, "12345");
    EXPECT_EQ(*display, "12,345");
    EXPECT_EQ(*mesh, "12345");
    diamond->UseDiamond(12350);  // charges never refuse
    EXPECT_EQ(Stored(), -5);
    EXPECT_EQ(*primary, "-5");
}

TEST_F(DiamondTest, WithoutAPrimaryLabelOnlyTheMeshIsWritten) {
    std::string* display = Label(Role::Display);
    std::string* mesh = Label(Role::Mesh);
    // No frame has run yet, so the texts seen here come from the credit alone.
    diamond->GetDiamond(3);
    EXPECT_EQ(*display, "unset");
    EXPECT_EQ(*mesh, "3");
}

TEST_F(DiamondTest, CreditsButNotChargesTellTheShop) {
    int refreshes = 0;
    auto* shop = scene().CreateGameObject("shop")->AddComponent<testutil::Subscriber>();
    shop->subscription = diamond->AddCreditListener([&] { ++refreshes; });
    diamond->GetDiamond(5);
    diamond->UseDiamond(2);
    EXPECT_EQ(refreshes, 1);
    // The subscription belongs to the shop's component and ends with it, so the credit of 1 below
    // leaves the count at 1.
    engine.Destroy(shop->GetGameObject());
    Frames(1);
    diamond->GetDiamond(1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(DiamondTest, TheStarGiftOpensOnceAndClosesOnRealTime) {
    auto* panel = scene().CreateGameObject("starGift");
    auto* bg = scene().CreateGameObject("starGiftBG");
    bg->SetActive(false);
    diamond->starGift = panel;
    diamond->starGiftBG = bg;
    float alpha = -1.0f;
    diamond->setStarGiftBGAlpha = [&](float a) { alpha = a; };
    engine.GetClock().SetTimeScale(0.0f);  // a pop is open: the panel still animates
    diamond->OpenStarGift();
    // A second call on an open panel must not disturb the opening: it still starts from alpha 0
    // and ends at full scale.
    diamond->OpenStarGift();
    EXPECT_TRUE(bg->IsActiveSelf());
    EXPECT_EQ(alpha, 0.0f);
    driver.RunSeconds(0.3);
    EXPECT_NEAR(alpha, 200.0f / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(panel->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_TRUE(diamond->IsStarGiftOpen());
    diamond->CloseStarGift();
    driver.RunSeconds(0.1);
    EXPECT_TRUE(diamond->IsStarGiftOpen());  // open until the fade ends
    // The closing is now 0.3 s old. The background is off, but alpha and scale are back at their
    // open values.
    driver.RunSeconds(0.2);
    EXPECT_FALSE(diamond->IsStarGiftOpen());
    EXPECT_FALSE(bg->IsActiveSelf());
    EXPECT_NEAR(alpha, 200.0f / 255.0f, 1e-4);  // ready for the next opening
    EXPECT_FLOAT_EQ(panel->GetTransform()->GetLocalScale().x, 1.0f);
}

TEST_F(DiamondTest, ACurrencyPanelShowsBothBalances) {
    engine.GetResources().Mount(engine::GameEmbeddedFiles());
    scene().CreateGameObject("Gold")->AddComponent<Gold>();
    // The panel's "1,500" has the grouped Display form, which stays unwritten while no Primary
    // label exists.
    Label(Role::Primary);
    auto* panel = scene().CreateGameObject("curPrice")->AddComponent<CurPrice>();
    Frames(2);
    EXPECT_EQ(panel->GetGoldText(), "1,000");
    diamond->GetDiamond(1500);
    EXPECT_EQ(panel->GetDiamondText(), "1,500");
}
