/*
 * Checks the main screen's layout from two sides. The first test is plain arithmetic on the
 * rectangles in MainLayout and boots no scene; the others boot the scene and look at the live
 * objects. Of these, two ask RaycastDetect about screen points that the fixture works out, after
 * running one frame, and the last compares the size and position of placed objects with the table
 * they should come from.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/MainLayout.h"
#include "game/foundation/RaycastDetect.h"
#include "tests/common/MainSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using bulwark::MainLayout;
using bulwark::RaycastDetect;
using bulwark::UiPlace;

namespace {

// Each vec4 is (x min, y min, x max, y max). The comparisons are strict, so rectangles that merely
// share an edge do not overlap: (0, 0, 10, 10) and (10, 0, 20, 10) fail at 10 < 10.
bool Overlap(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

class MainScreenLayout : public testutil::MainSceneTest {
protected:
    [[nodiscard]] glm::vec2 Centre() {
        const auto& app = engine.Get<engine::Application>();
        return {0.5f * static_cast<float>(app.screenWidth), 0.5f * static_cast<float>(app.screenHeight)};
    }
    // The mean of the four corners is the middle of the rectangle whichever corner comes first.
    // The path must lead to an existing object with a RectTransform, since both are used straight
    // away.
    [[nodiscard]] glm::vec2 ScreenCentreOf(const char* path) {
        auto* rect = engine.Find(path)->GetComponent<engine::RectTransform>();
        const auto c = rect->GetScreenCorners();
        return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    }
};

}  // namespace

// The aim area takes every touch on it, so it must leave the buttons, the retry button's
// countdown and the middle of the screen (where the bomb hint and the saucer test for
// interface) to the others.
TEST_F(MainScreenLayout, TheAimAreaLeavesTheButtonsAndTheScreenCentreFree) {
    const glm::vec4 aim = MainLayout::kAimArea.ReferenceRect();
    for (const UiPlace& button : MainLayout::kButtons) {
        glm::vec4 r = button.ReferenceRect();
        // The countdown hangs below its button. Lowering the minimum y stretches the rectangle
        // down over it while the top edge stays, so the aim area has to clear both.
        if (button.name == MainLayout::kChallengeButton.name) r.y -= MainLayout::kChallengeCounterDrop;
        EXPECT_FALSE(Overlap(aim, r)) << std::string(button.name);
    }
    const glm::vec2 centre = 0.5f * MainLayout::kReference;
    // The edges count as inside here, unlike in Overlap, so a centre lying exactly on the border
    // of the aim area would fail as well.
    EXPECT_FALSE(centre.x >= aim.x && centre.x <= aim.z && centre.y >= aim.y && centre.y <= aim.w);
    EXPECT_GT(aim.y, centre.y) << "over the upper field";
    EXPECT_GE(aim.x, 0.0f);
    EXPECT_LE(aim.w, MainLayout::kReference.y);
}

TEST_F(MainScreenLayout, TheScreenCentreHasNoInterfaceAndTheButtonsDo) {
    Boot();
    driver.RunFrames(1);
    EXPECT_FALSE(RaycastDetect::IsPointerOverUIObject(Centre()));
    EXPECT_TRUE(RaycastDetect::IsPointerOverUIObject(ScreenCentreOf("Canvas/Pepper")));
    EXPECT_TRUE(RaycastDetect::IsPointerOverUIObject(ScreenCentreOf("Canvas/PepperUpBtn")));
    EXPECT_TRUE(RaycastDetect::IsPointerOverUIObject(ScreenCentreOf("Canvas/TargetingSelf")));
}

TEST_F(MainScreenLayout, TheGuideLayerAloneDoesNotCountAsInterface) {
    Boot();
    auto* canvas = engine.Find("Canvas")->GetComponent<engine::RectTransform>();
    // A layer stretched over the whole canvas covers both points tested below. The centre must
    // still count as free, while a point that also has a button must still count as interface.
    auto& guide = engine::RectTransform::Create("guide", *canvas);
    guide.Stretch();
    guide.GetGameObject()->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.5f};
    driver.RunFrames(1);
    EXPECT_FALSE(RaycastDetect::IsPointerOverUIObject(Centre())) << "only the guide layer there";
    EXPECT_TRUE(RaycastDetect::IsPointerOverUIObject(ScreenCentreOf("Canvas/Pepper"))) << "the guide layer and a button";
}

TEST_F(MainScreenLayout, TheElementsStandWhereTheTableSays) {
    Boot();
    // The place's name is appended directly to the parent, so a parent path ends in a slash:
    // "Topbar/" and a name make "Canvas/Topbar/<name>". An empty parent means a direct child of
    // the canvas.
    const std::pair<const char*, UiPlace> places[] = {
        {"Topbar/goldBar/", MainLayout::kGold},      {"Topbar/diamondBar/", MainLayout::kDiamond},
        {"Topbar/", MainLayout::kGoldBar},           {"Topbar/", MainLayout::kDiamondBar},
        {"MainTop/", MainLayout::kSettingBtn},       {"MainTop/", MainLayout::kPlayerBtn},
        {"MainTop/", MainLayout::kAchieveBtn},       {"MainTop/", MainLayout::kQuitBtn},
        {"Menu/", MainLayout::kSideMenu},            {"", MainLayout::kPepper},
        {"", MainLayout::kPepperUpgradeButton},      {"", MainLayout::kAimArea}};
    for (const auto& [parent, place] : places) {
        engine::GameObject* go = engine.Find("Canvas/" + std::string(parent) + std::string(place.name));
        ASSERT_NE(go, nullptr) << std::string(place.name);
        auto* rect = go->GetComponent<engine::RectTransform>();
        // Compared without a tolerance: the rectangle must hold the very numbers of the table, not
        // values worked out again that come close.
        EXPECT_EQ(rect->GetSizeDelta(), place.size) << std::string(place.name);
        EXPECT_EQ(rect->GetAnchoredPosition(), place.position) << std::string(place.name);
    }
}
