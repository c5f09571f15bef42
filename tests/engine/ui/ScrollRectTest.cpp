#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using engine::RectTransform;
using engine::ScrollRect;

namespace {

/// A 300x400 list of ten 100-unit rows with buttons, content pivoted at its top.
class ScrollRectTest : public uitest::UiTest {
protected:
    ScrollRectTest()
        : view(Panel("Shop", Root(), {0, 0}, {300, 400})), content(RectTransform::Create("Content", view)) {
        view.GetGameObject()->AddComponent<engine::RectMask2D>();
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1000});
        content.SetAnchoredPosition({0, 0});
        for (int i = 0; i < 10; ++i) {
            auto& row = Panel("Row" + std::to_string(i), content, {0, 0}, {0, 100});
            row.SetAnchors({0, 1}, {1, 1});
            row.SetPivot({0.5f, 1});
            row.SetAnchoredPosition({0, -100.0f * i});
            row.GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        scroll = view.GetGameObject()->AddComponent<ScrollRect>();
        scroll->content = &content;
    }

    /// Drags from `from` by `by` (canvas units, in the view's space) over `frames` frames.
    void DragBy(glm::vec2 from, glm::vec2 by, int frames, bool release = true) {
        events->PointerDown(view.LocalToScreenPoint(from));
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            events->PointerMove(view.LocalToScreenPoint(from + by * (float(i) / float(frames))));
            Frames(1);
        }
        if (release) {
            events->PointerUp(view.LocalToScreenPoint(from + by));
            Frames(1);
        }
    }
    float Y() { return content.GetAnchoredPosition().y; }

    RectTransform& view;
    RectTransform& content;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

}  // namespace

TEST_F(ScrollRectTest, DraggingScrollsInsteadOfClickingAndATapStillClicks) {
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
    scroll->inertia = false;
    DragBy({0, -150}, {0, 250}, 10);
    EXPECT_NEAR(Y(), 250.0f, 0.5f);
    EXPECT_TRUE(clicked.empty());  // the row under the finger handed the gesture to the list
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f - 250.0f / 600.0f, 1e-3f);

    // Scrolled by 250, row 2 lies at the top of the view.
    TapAt(view.LocalToScreenPoint({0, 190}));
    EXPECT_EQ(clicked, (std::vector<int>{2}));

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    // A row scrolled out of the view takes no taps even where it would lie.
    TapAt(view.LocalToScreenPoint({0, 250}));
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEndsElasticSpringsBack) {
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    DragBy({0, -150}, {0, 2000}, 10);
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    DragBy({0, 150}, {0, -2000}, 10);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);

    scroll->movementType = ScrollRect::MovementType::Elastic;
    DragBy({0, 0}, {0, -300}, 10, false);  // pulled down past the top while held
    const float stretched = Y();
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -300.0f);  // it gives less than the finger moved
    events->PointerUp(view.LocalToScreenPoint({0, -300}));
    Frames(60);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
    EXPECT_EQ(scroll->GetOutOfBoundsOffset(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndComesToRestInsideTheBounds) {
    DragBy({0, -150}, {0, 200}, 4);  // fast: 50 units a frame
    const float released = Y();
    EXPECT_GT(scroll->GetVelocity().y, 1000.0f);
    Frames(10);
    EXPECT_GT(Y(), released + 50.0f);
    Frames(300);
    EXPECT_EQ(scroll->GetVelocity(), glm::vec2(0.0f));
    EXPECT_LE(Y(), 600.0f + 0.01f);
    EXPECT_GE(Y(), 0.0f);
    // Time stopped for the game does not stop the list.
    engine::Time::SetTimeScale(0.0f);
    DragBy({0, 150}, {0, -100}, 2);
    const float paused = Y();
    Frames(10);
    EXPECT_NE(Y(), paused);
}
