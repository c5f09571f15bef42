#include "engine/core/Engine.h"
#include "tests/engine/ui/UiFixture.h"

#include <glm/gtc/epsilon.hpp>

using engine::RectTransform;
using engine::UiRect;
using RectTransformTest = uitest::UiTest;

namespace {

void ExpectRect(const UiRect& r, UiRect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
}

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotSizeAndOffsetsPlaceTheRect) {
    auto& parent = Rect("Parent", Root(), {0, 0}, {400, 200});
    auto& child = RectTransform::Create("Child", parent);

    // Stretched across the parent with 10-unit margins, the pivot at the top left.
    child.SetAnchors({0, 0}, {1, 1});
    child.SetPivot({0, 1});
    child.SetOffsetMin({10, 10});
    child.SetOffsetMax({-10, -10});
    ExpectRect(child.GetRect(), {0, -180, 380, 180});
    EXPECT_EQ(child.GetSizeDelta(), glm::vec2(-20, -20));
    EXPECT_NEAR(child.GetTransform()->GetLocalPosition().x, -190.0f, 1e-3f);  // parent's left + 10
    EXPECT_NEAR(child.GetTransform()->GetLocalPosition().y, 90.0f, 1e-3f);    // parent's top - 10
    EXPECT_EQ(child.GetOffsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(child.GetOffsetMax(), glm::vec2(-10, -10));

    // The parent grows: the stretched child follows at once, margins kept.
    parent.SetSizeDelta({600, 300});
    ExpectRect(child.GetRect(), {0, -280, 580, 280});
    EXPECT_NEAR(child.GetTransform()->GetLocalPosition().x, -290.0f, 1e-3f);

    // A fixed-size child anchored to the parent's right edge.
    auto& badge = RectTransform::Create("Badge", parent);
    badge.SetAnchors({1, 0.5f}, {1, 0.5f});
    badge.SetSizeDelta({40, 40});
    badge.SetAnchoredPosition({-30, 0});
    EXPECT_NEAR(badge.GetTransform()->GetLocalPosition().x, 300.0f - 30.0f, 1e-3f);
    badge.SetSizeWithCurrentAnchors(0, 60);
    EXPECT_EQ(badge.GetSizeDelta(), glm::vec2(60, 40));
    child.SetSizeWithCurrentAnchors(1, 100);
    EXPECT_NEAR(child.GetRect().height, 100.0f, 1e-3f);
}

TEST_F(RectTransformTest, TransformMovesAreTakenIntoTheLayout) {
    auto& panel = Rect("Panel", Root(), {0, 0}, {300, 300});
    auto& item = Rect("Item", panel, {50, 20}, {10, 10});
    // A tween moves the Transform: the anchored position follows, and survives a resize.
    item.GetTransform()->SetLocalPosition({70, 40, -1});
    EXPECT_EQ(item.GetAnchoredPosition3D(), glm::vec3(70, 40, -1));
    item.SetAnchors({0, 0}, {0, 0});  // now relative to the bottom left
    EXPECT_NEAR(item.GetTransform()->GetLocalPosition().x, -150.0f + 70.0f, 1e-3f);
    panel.SetSizeDelta({500, 300});
    EXPECT_NEAR(item.GetTransform()->GetLocalPosition().x, -250.0f + 70.0f, 1e-3f);

    // A world move (a toast rising 0.35 world units) shows in the anchored position.
    const glm::vec3 world = item.GetTransform()->GetPosition();
    const float before = item.GetAnchoredPosition().y;
    item.GetTransform()->SetPosition(world + glm::vec3(0, 0.35f, 0));
    EXPECT_GT(item.GetAnchoredPosition().y, before);
    const glm::vec3 moved = item.GetWorldCorners()[0];
    EXPECT_NEAR(moved.y - (world.y - 5 * item.GetTransform()->GetLossyScale().y), 0.35f, 1e-3f);

    // Re-parented keeping its world pose: same place on the screen, new anchored position.
    const glm::vec2 onScreen = Center(item);
    auto& other = Rect("Other", Root(), {-200, 300}, {100, 100});
    item.GetTransform()->SetParent(other.GetTransform(), true);
    const glm::vec2 after = Center(item);
    EXPECT_NEAR(after.x, onScreen.x, 0.01f);
    EXPECT_NEAR(after.y, onScreen.y, 0.01f);
}

TEST_F(RectTransformTest, CopiesKeepTheirLayoutUnderANewParent) {
    auto& row = Rect("Row", Root(), {0, 0}, {0, 80});
    row.SetAnchors({0, 1}, {1, 1});
    row.SetPivot({0.5f, 1});
    row.SetAnchoredPosition({0, -20});
    auto& narrow = Rect("Narrow", Root(), {0, 0}, {200, 600});
    auto* copy = engine.Instantiate(row.GetGameObject(), narrow.GetTransform());
    auto* rt = copy->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->GetAnchoredPosition(), glm::vec2(0, -20));
    EXPECT_NEAR(rt->GetRect().width, 200.0f, 1e-3f);  // stretched across its new parent
    EXPECT_NEAR(copy->GetTransform()->GetLocalPosition().y, 300.0f - 20.0f, 1e-3f);
    // Describe (for scripts) reports the layout and the place on the screen.
    const auto j = driver.DescribeObject("Canvas/Narrow/Row(Clone)");
    ASSERT_TRUE(j.contains("rectTransform"));
    EXPECT_EQ(j["rectTransform"]["anchoredPosition"][1], -20.0f);
}
