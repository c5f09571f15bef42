#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/board/MergePop.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/UIText.h"
#include "game/tutorial/Fingers.h"
#include "tests/common/NewGame.h"

#include <gtest/gtest.h>

using bulwark::GuideIndex;

namespace {

class FirstGuide : public testutil::NewGameTest {
protected:
    [[nodiscard]] std::string PanelKey() {
        engine::GameObject* go = driver.Find(std::string(kPanel) + "/content/Image/Text");
        return go ? go->GetComponent<bulwark::UIText>()->key : "";
    }
    bulwark::BrickGenerate& waves() { return *bulwark::BrickGenerate::Instance(); }
};

TEST_F(FirstGuide, AFreshSaveIsLedThroughPurchasesAndMergeIntoTheWaves) {
    Boot();
    ASSERT_EQ(guide().guideIndex, static_cast<int>(GuideIndex::FirstBuy));
    EXPECT_EQ(PanelKey(), "guide_1_1");
    EXPECT_FALSE(waves().IsWaving());

    TapPanel(3);
    EXPECT_EQ(StepPath(), 3);
    EXPECT_TRUE(Shown(kBuyCopy)) << "the quick buy's copy stands above the mask";
    EXPECT_TRUE(Shown("Canvas/GuideController/mask_merge"));

    TapBuyCopy();
    EXPECT_EQ(prefs().GetInt("BuyGuide"), 1);
    EXPECT_EQ(board().SlotLevel(0), 1);
    EXPECT_EQ(StepPath(), 4);
    TapBuyCopy();
    EXPECT_EQ(prefs().GetInt("BuyGuide"), 2);
    EXPECT_EQ(board().SlotLevel(1), 1);
    EXPECT_EQ(StepPath(), 5);
    EXPECT_TRUE(hints().mergeGuiding) << "the second purchase starts the merge hint";
    EXPECT_TRUE(Shown("Canvas/GuideController/moveFinger"));
    EXPECT_TRUE(Shown("Canvas/GuideController/contentObj"));
    EXPECT_FALSE(Shown(kBuyCopy));

    ASSERT_TRUE(driver.Drag("plantform0", "plantform1"));
    driver.RunSeconds(1.0);
    EXPECT_EQ(board().SlotLevel(1), 2);
    EXPECT_TRUE(bulwark::GuideController::IsGuide(GuideIndex::FirstBuy)) << "recorded at the seventh step";
    // The new-fort pop: its close button is copied above the mask and carries the guide on.
    driver.RunSeconds(3.0);
    ASSERT_TRUE(Shown(kCloseCopy));
    ASSERT_TRUE(driver.Tap(kCloseCopy));
    driver.RunSeconds(1.0);
    // Within one pass of the merge finger (game time, which the pop held) the merge hint is over.
    EXPECT_EQ(prefs().GetInt("MergeGuide"), 1);
    EXPECT_EQ(prefs().GetInt("DragGuide"), 1);
    EXPECT_FALSE(hints().mergeGuiding) << "its flag would hold the quick buy and the tabs";
    EXPECT_FALSE(Shown("Canvas/GuideManager/guide"));
    EXPECT_FALSE(waves().IsWaving()) << "the finger's wave request waits for the guide";
    EXPECT_EQ(PanelKey(), "guide_1_7");
    TapPanel();
    EXPECT_EQ(guide().guideIndex, -1);
    EXPECT_TRUE(waves().IsWaving());
    EXPECT_EQ(StepPath(), 5);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    for (const char* part : {"mask", "mask_big", "contentObj", "moveFinger", "mask_merge"})
        EXPECT_FALSE(Shown(std::string(kLayer) + "/" + part)) << part;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(FirstGuide, AQuitResumesAtTheLastStepBeforeTheMerge) {
    // Each row: how many panels and purchases before the quit, and the step the guide resumes at.
    const struct { int panels; int buys; int resume; } rows[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {3, 1, 4},
                                                                 {3, 2, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.resume);
        prefs().DeleteAll();
        Boot();
        TapPanel(row.panels);
        for (int i = 0; i < row.buys; ++i) TapBuyCopy();
        driver.Quit();
        EXPECT_EQ(StepPath(), row.resume);
        Boot();
        EXPECT_EQ(guide().guideIndex, static_cast<int>(GuideIndex::FirstBuy));
        EXPECT_EQ(guide().step, row.resume + 1) << "the step shown again is the saved one";
        EXPECT_FALSE(waves().IsWaving());
    }
}

TEST_F(FirstGuide, AfterTheMergeARestartGoesStraightToTheWaves) {
    Boot();
    WalkToTheMerge();
    ASSERT_TRUE(driver.Drag("plantform0", "plantform1"));
    driver.RunSeconds(1.0);
    driver.Quit();
    Boot();
    EXPECT_EQ(guide().guideIndex, -1);
    EXPECT_TRUE(waves().IsWaving());
}

TEST_F(FirstGuide, AMergeWithoutANewFortPopGoesOnAtOnce) {
    // The board has been past level 2 before: the merge opens no pop, whose close would carry
    // the guide on.
    prefs().SetInt("maxFortLv", 5);
    Boot();
    WalkToTheMerge();
    ASSERT_TRUE(driver.Drag("plantform0", "plantform1"));
    driver.RunSeconds(1.0);
    EXPECT_EQ(driver.Find("Canvas/MergePop(Clone)"), nullptr);
    EXPECT_EQ(PanelKey(), "guide_1_7");
    TapPanel();
    EXPECT_EQ(guide().guideIndex, -1);
    EXPECT_TRUE(waves().IsWaving());
}

TEST_F(FirstGuide, TheMaskTakesWhatItCovers) {
    Boot();
    TapPanel(3);
    // The shop button on the board lies under the merge mask: a tap on it opens nothing.
    ASSERT_TRUE(driver.Tap("ShootShopShop_Button"));
    driver.RunFrames(3);
    EXPECT_FALSE(Shown("Canvas/shop"));
    // The quick buy's guided copy lies over its button: a tap there buys.
    ASSERT_TRUE(driver.Tap("ShootShopBuy_Button"));
    driver.RunSeconds(1.0);
    EXPECT_EQ(board().SlotLevel(0), 1);
    EXPECT_EQ(prefs().GetInt("BuyGuide"), 1);
    // The bottom bar's buttons lie under it as well (and are locked).
    ASSERT_TRUE(driver.Tap("Canvas/Bottombar/recruitBtn"));
    driver.RunFrames(3);
    EXPECT_FALSE(Shown("Canvas/shop"));
}

TEST_F(FirstGuide, TheTypewriterTypesOnRealTimeAndCutsShortOnANewStep) {
    Boot();
    auto* text = driver.Find(std::string(kPanel) + "/content/Image/Text")->GetComponent<engine::Text>();
    const std::string full = bulwark::LanguageManager::Translate("guide_1_1");
    EXPECT_LT(text->text.size(), full.size());
    engine::Time::SetTimeScale(0.0f);  // real time runs on
    driver.RunSeconds(0.05 * static_cast<double>(full.size()) + 1.0);
    EXPECT_EQ(text->text, full);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(guide().IsTyping());
    ASSERT_TRUE(driver.Tap(kPanel));
    driver.RunFrames(1);
    EXPECT_TRUE(guide().IsTyping());
    ASSERT_TRUE(driver.Tap(kPanel));
    driver.RunFrames(1);
    EXPECT_EQ(guide().step, 3) << "a tap while typing goes on";
}

TEST(FingerMapping, TallScreensScaleByWidthOthersByHeight) {
    // Each row: the screen, a screen point, and where it lies on the centred canvas.
    const struct { int w, h; glm::vec3 p, local; } rows[] = {
        {1080, 2340, {540.0f, 1170.0f, 10.0f}, {0.0f, 0.0f, 10.0f * 750.0f / 1080.0f}},
        {1080, 2340, {1080.0f, 0.0f, 0.0f}, {375.0f, -1170.0f * 750.0f / 1080.0f, 0.0f}},
        {1080, 1920, {0.0f, 1920.0f, 0.0f}, {-375.0f, 960.0f * 750.0f / 1080.0f, 0.0f}},
        {1536, 2048, {1536.0f, 2048.0f, 0.0f}, {768.0f * 1334.0f / 2048.0f, 667.0f, 0.0f}},
        {1536, 2048, {768.0f, 1024.0f, 5.0f}, {0.0f, 0.0f, 5.0f * 1334.0f / 2048.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
        const glm::vec3 got = bulwark::FingerScreenMapping(row.p, row.w, row.h);
        EXPECT_NEAR(got.x, row.local.x, 1e-3f);
        EXPECT_NEAR(got.y, row.local.y, 1e-3f);
        EXPECT_NEAR(got.z, row.local.z, 1e-3f);
    }
}

}  // namespace
