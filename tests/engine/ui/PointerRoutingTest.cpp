#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <map>

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using Strings = std::vector<std::string>;

namespace {

/// The UI fixture plus a scene: a fort with a sphere collider in front of the camera, picked
/// by a collider ray cast from the main camera as the game does it.
class PointerRoutingTest : public uitest::UiTest {
protected:
    PointerRoutingTest() {
        fort = scene().CreateGameObject("Fort");
        fort->GetTransform()->SetPosition({0, 0, 20});
        fort->AddComponent<engine::SphereCollider>()->radius = 2.0f;
        Log(*fort);
        events->SetScenePicker(
            [this](glm::vec2 s) { return engine.Get<engine::PhysicsWorld>().PickFromScreen(s); });
    }
    /// Adds a Button to `rt` and counts its clicks.
    int& Clicks(RectTransform& rt) {
        int& count = clicks[rt.GetGameObject()->GetName()];
        auto* button = rt.GetGameObject()->GetComponent<engine::Button>();
        if (!button) button = rt.GetGameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener([&count] { ++count; });
        return count;
    }
    GameObject* fort = nullptr;
    std::map<std::string, int> clicks;
};

}  // namespace

TEST_F(PointerRoutingTest, UiTakesThePressBeforeTheSceneAndBlocksIt) {
    ASSERT_TRUE(driver.Tap("Fort"));
    EXPECT_EQ(TakeLog(), (Strings{"Fort.Down", "Fort.Up", "Fort.Click"}));
    EXPECT_FALSE(events->IsPointerOverUI());

    // A dimming backdrop over the whole screen: it reacts to nothing, yet the fort gets nothing.
    auto& backdrop = Panel("Backdrop", Root(), {0, 0}, {0, 0});
    backdrop.Stretch();
    backdrop.GetGameObject()->GetComponent<Image>()->color = {0, 0, 0, 0.5f};
    ASSERT_TRUE(driver.Tap("Fort"));
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_TRUE(events->IsPointerOverUI(Center(backdrop)));

    backdrop.GetGameObject()->SetActive(false);
    ASSERT_TRUE(driver.Tap("Fort"));
    EXPECT_EQ(TakeLog(), (Strings{"Fort.Down", "Fort.Up", "Fort.Click"}));
}

TEST_F(PointerRoutingTest, TheTopMostGraphicWinsAndPressesBubbleToTheNearestHandler) {
    auto& a = Panel("A", Root(), {0, 0}, {200, 200});
    auto& b = Panel("B", Root(), {50, 0}, {200, 200});
    int& clicksA = Clicks(a);
    int& clicksB = Clicks(b);
    // The button's label: a Text child, with a behaviour of its own that handles no pointer.
    auto& label = Rect("Label", b, {0, 0}, {150, 50});
    label.GetGameObject()->AddComponent<engine::Text>()->text = "Buy";
    label.GetGameObject()->AddComponent<testutil::Recorder>();

    const glm::vec2 overlap = Center(label);
    TapAt(overlap);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    const auto hits = events->RaycastAllUI(overlap);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].name, "Label");
    EXPECT_EQ(hits[1].name, "B");
    EXPECT_EQ(hits[2].name, "A");

    b.GetTransform()->SetAsFirstSibling();  // now drawn first, so below A
    TapAt(overlap);
    EXPECT_EQ(clicksA, 1);

    // A layer of its own with a higher sorting order wins whatever the sibling order.
    auto* layer = b.GetGameObject()->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 10;
    TapAt(overlap);
    EXPECT_EQ(clicksB, 2);
    EXPECT_EQ(events->RaycastAllUI(overlap)[0].name, "Label");
}

TEST_F(PointerRoutingTest, HiddenDisabledAndNonTargetGraphicsLetThePressThrough) {
    auto& below = Panel("Below", Root(), {0, 0}, {300, 300});
    int& clicks = Clicks(below);
    struct Case {
        const char* name;
        std::function<void(GameObject&)> hide;
        bool passes;
    };
    const Case cases[] = {
        {"shown", [](GameObject&) {}, false},
        {"inactive", [](GameObject& go) { go.SetActive(false); }, true},
        {"parent inactive", [](GameObject& go) { go.GetTransform()->GetParent()->GetGameObject()->SetActive(false); },
         true},
        {"image disabled", [](GameObject& go) { go.GetComponent<Image>()->SetEnabled(false); }, true},
        {"not a raycast target", [](GameObject& go) { go.GetComponent<Image>()->raycastTarget = false; }, true},
        {"group lets raycasts through",
         [](GameObject& go) { go.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }, true},
        {"fully transparent", [](GameObject& go) { go.GetComponent<Image>()->color.a = 0.0f; }, false},
        {"group alpha 0", [](GameObject& go) { go.AddComponent<engine::CanvasGroup>()->alpha = 0.0f; }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& holder = Rect(std::string("Holder") + std::to_string(n), Root(), {0, 0}, {300, 300});
        auto& cover = Panel(std::string("Cover") + std::to_string(n++), holder, {0, 0}, {300, 300});
        c.hide(*cover.GetGameObject());
        const int before = clicks;
        TapAt(Center(below));
        EXPECT_EQ(clicks - before, c.passes ? 1 : 0);
        holder.GetGameObject()->SetActive(false);
    }
}

TEST_F(PointerRoutingTest, MasksClipInputAndAHoleLetsItThrough) {
    // A scroll-list-like viewport: a row half outside it takes no press out there.
    auto& viewport = Rect("Viewport", Root(), {0, 0}, {300, 200});
    viewport.GetGameObject()->AddComponent<engine::RectMask2D>();
    auto& row = Panel("Row", viewport, {0, 100}, {300, 100});  // upper half sticks out
    int& rowClicks = Clicks(row);
    TapAt(row.LocalToScreenPoint({0, -25}));
    EXPECT_EQ(rowClicks, 1);
    TapAt(row.LocalToScreenPoint({0, 25}));
    EXPECT_EQ(rowClicks, 1);
    EXPECT_TRUE(events->RaycastAllUI(row.LocalToScreenPoint({0, 25})).empty());

    // A spotlight mask over everything with a hole over one button: only that one is tappable.
    auto& target = Panel("Target", Root(), {0, -400}, {160, 80});
    auto& other = Panel("Other", Root(), {0, 400}, {160, 80});
    int& targetClicks = Clicks(target);
    int& otherClicks = Clicks(other);
    auto& mask = Panel("guide", Root(), {0, 0}, {0, 0});
    mask.Stretch();
    auto* image = mask.GetGameObject()->GetComponent<Image>();
    image->hasHole = true;
    image->hole = {-80, -440, 160, 80};  // the target's rect in the mask's space
    TapAt(Center(target));
    TapAt(Center(other));
    EXPECT_EQ(targetClicks, 1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(image->GetCoverRects().size(), 4u);

    // The same through a point filter of the game's own (the target's screen rect).
    image->hasHole = false;
    image->raycastFilter = [&](glm::vec2 s) { return !target.GetScreenRect().Contains(s); };
    TapAt(Center(target));
    TapAt(Center(other));
    EXPECT_EQ(targetClicks, 2);
    EXPECT_EQ(otherClicks, 0);
    // One pixel outside the target's rect is swallowed.
    const engine::UiRect r = target.GetScreenRect();
    TapAt({r.x - 1.0f, r.y + r.height * 0.5f});
    EXPECT_EQ(targetClicks, 2);
}

TEST_F(PointerRoutingTest, PressIsCapturedDragsEveryFrameAndReleaseGoesToThePressedObject) {
    auto& trash = Panel("trashcan", Root(), {200, -500}, {120, 120});
    Log(trash);
    ASSERT_TRUE(driver.Press("Fort"));
    driver.RunFrames(3);  // held still: drags go on every frame
    EXPECT_EQ(TakeLog(), (Strings{"Fort.Down", "Fort.Drag", "Fort.Drag", "Fort.Drag"}));
    ASSERT_TRUE(driver.Release());
    EXPECT_EQ(TakeLog(), (Strings{"Fort.Up", "Fort.Click"}));

    // Dragged over a UI element: it hears enter, the fort keeps the drag.
    ASSERT_TRUE(driver.Drag("Fort", "trashcan"));
    const Strings got = TakeLog();
    EXPECT_EQ(std::count(got.begin(), got.end(), "Fort.Drag"), 10);
    EXPECT_NE(std::find(got.begin(), got.end(), "trashcan.Enter"), got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), "trashcan.Down"), got.end());
    // Released over the trash can: the release is the fort's (no click, it moved away);
    // the trash can is the first UI element under the pointer there.
    const auto up = std::find(got.begin(), got.end(), "Fort.Up");
    ASSERT_NE(up, got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), "Fort.Click"), got.end());
    EXPECT_EQ(got.back(), "trashcan.Exit");  // the finger lifted
    EXPECT_EQ(events->RaycastAllUI(Center(trash))[0].name, "trashcan");

    // A drag that comes back onto the fort before release still clicks it.
    const glm::vec2 at = events->GetPointerPosition();
    ASSERT_TRUE(driver.Press("Fort"));
    events->PointerMove(at + glm::vec2(0, 60));
    Frames(1);
    events->PointerMove(Center(Root()));
    Frames(1);
    ASSERT_TRUE(driver.Release());
    EXPECT_EQ(TakeLog(), (Strings{"Fort.Down", "Fort.Drag", "Fort.Drag", "Fort.Up", "Fort.Click"}));
}

TEST_F(PointerRoutingTest, ClickOnlyWhenReleasedOverThePressedButton) {
    auto& a = Panel("A", Root(), {0, 0}, {200, 100});
    auto& b = Panel("B", Root(), {0, 300}, {200, 100});
    int& clicksA = Clicks(a);
    int& clicksB = Clicks(b);
    auto* buttonA = a.GetGameObject()->GetComponent<engine::Button>();
    events->PointerDown(Center(a));
    Frames(1);
    EXPECT_EQ(buttonA->GetSelectionState(), engine::Selectable::SelectionState::Pressed);
    EXPECT_LT(a.GetGameObject()->GetComponent<Image>()->tint.r, 1.0f);
    events->PointerMove(Center(b));
    events->PointerUp(Center(b));
    Frames(1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);  // it was never pressed
    EXPECT_EQ(buttonA->GetSelectionState(), engine::Selectable::SelectionState::Normal);
    Frames(1);
    EXPECT_EQ(a.GetGameObject()->GetComponent<Image>()->tint, glm::vec4(1.0f));
    ASSERT_TRUE(driver.Tap("A"));
    EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerRoutingTest, APressWhoseTargetGoesAwayIsCancelled) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&, GameObject&)> remove;
        bool showAgain = false;  // back before the release: the press stays cancelled
    };
    const Case cases[] = {
        {"deactivated", [](engine::Engine&, GameObject& go) { go.SetActive(false); }},
        {"deactivated and shown again", [](engine::Engine&, GameObject& go) { go.SetActive(false); }, true},
        {"parent deactivated",
         [](engine::Engine&, GameObject& go) { go.GetTransform()->GetParent()->GetGameObject()->SetActive(false); }},
        {"destroyed", [](engine::Engine& e, GameObject& go) { e.Destroy(&go); }},
        {"handler disabled",
         [](engine::Engine&, GameObject& go) { go.GetComponent<uitest::PointerLog>()->SetEnabled(false); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& pop = Rect("Pop" + std::to_string(n), Root(), {0, 0}, {400, 400});
        auto& button = Panel("Button" + std::to_string(n++), pop, {0, 0}, {200, 100});
        Log(button);
        const glm::vec2 at = Center(button);
        const std::string name = button.GetGameObject()->GetName();
        events->PointerDown(at);
        Frames(1);
        c.remove(engine, *button.GetGameObject());
        Frames(1);
        if (c.showAgain) button.GetGameObject()->SetActive(true);
        events->PointerUp(at);
        Frames(2);
        const Strings got = TakeLog();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front(), name + ".Enter");
        EXPECT_EQ(std::count_if(got.begin(), got.end(),
                                [](const std::string& s) { return s.ends_with(".Up") || s.ends_with(".Click"); }),
                  0);
        pop.GetGameObject()->SetActive(false);
    }

    // The game may cancel a gesture itself (a hint that cancels drags).
    ASSERT_TRUE(driver.Press("Fort"));
    events->CancelPress();
    driver.RunFrames(2);
    ASSERT_TRUE(driver.Release());
    EXPECT_EQ(TakeLog(), Strings{"Fort.Down"});
}

TEST_F(PointerRoutingTest, EnterAndExitFollowThePointerOverUi) {
    auto& panel = Panel("Panel", Root(), {0, 0}, {400, 400});
    auto& inner = Panel("Inner", panel, {0, 0}, {100, 100});
    Log(panel);
    Log(inner);
    events->hoverEndsOnRelease = false;  // mouse behaviour
    events->PointerMove(panel.LocalToScreenPoint({150, 150}));
    Frames(1);
    events->PointerMove(Center(inner));
    Frames(1);
    events->PointerMove(panel.LocalToScreenPoint({150, 150}));
    Frames(1);
    events->PointerMove({5, 5});
    Frames(1);
    EXPECT_EQ(TakeLog(), (Strings{"Panel.Enter", "Inner.Enter", "Inner.Exit", "Panel.Exit"}));
    EXPECT_EQ(events->GetHovered(), nullptr);
}
