#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>

using engine::Canvas;
using engine::RectTransform;
using engine::RectTransformUtility;
using CanvasTest = uitest::UiTest;

namespace {

bool Near(glm::vec2 a, glm::vec2 b, float eps = 0.05f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

}  // namespace

TEST_F(CanvasTest, CanvasScalesReferencePixelsToTheScreen) {
    struct Case {
        int width, height;
        Canvas::ScreenMatchMode mode;
        float match;
        float expectedScale;
    };
    const float tall = 960.0f / 1334.0f;
    const Case cases[] = {
        {540, 960, Canvas::ScreenMatchMode::Expand, 0.0f, std::min(540.0f / 750.0f, tall)},
        {750, 1334, Canvas::ScreenMatchMode::Expand, 0.0f, 1.0f},
        {1080, 1920, Canvas::ScreenMatchMode::Expand, 0.0f, 1920.0f / 1334.0f},
        {1200, 1600, Canvas::ScreenMatchMode::Expand, 0.0f, 1600.0f / 1334.0f},  // 4:3: the height limits
        {1200, 1600, Canvas::ScreenMatchMode::Shrink, 0.0f, 1.6f},
        {1200, 1600, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.6f},
        {1200, 1600, Canvas::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1600.0f / 1334.0f},
        {1200, 1600, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.6f * 1600.0f / 1334.0f)},
    };
    auto& app = engine.Get<engine::Application>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << int(c.mode) << " " << c.match);
        app.screenWidth = c.width;
        app.screenHeight = c.height;
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        Frames(1);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.expectedScale, 1e-4f);
        const glm::vec2 size = canvas->GetSize();
        EXPECT_NEAR(size.x * c.expectedScale, c.width, 0.01f);
        EXPECT_NEAR(size.y * c.expectedScale, c.height, 0.01f);
        // The canvas exactly covers the screen, and it stands planeDistance in front of the camera.
        const auto corners = Root().GetScreenCorners();
        EXPECT_TRUE(Near(corners[1], {0, 0})) << corners[1].x << "," << corners[1].y;
        EXPECT_TRUE(Near(corners[3], {float(c.width), float(c.height)}));
        EXPECT_NEAR(Root().GetWorldCorners()[0].z, canvas->planeDistance, 1e-3f);
        // A full-width bar anchored to the top edge spans the screen's top at any size.
        auto& bar = Rect("Bar" + std::to_string(c.width) + std::to_string(int(c.mode)), Root(), {0, 0}, {0, 100});
        bar.SetAnchors({0, 1}, {1, 1});
        bar.SetPivot({0.5f, 1});
        bar.SetAnchoredPosition({0, 0});
        const engine::UiRect r = bar.GetScreenRect();
        EXPECT_NEAR(r.x, 0.0f, 0.05f);
        EXPECT_NEAR(r.y, 0.0f, 0.05f);
        EXPECT_NEAR(r.width, c.width, 0.05f);
        EXPECT_NEAR(r.height, 100.0f * c.expectedScale, 0.05f);
    }
}

TEST_F(CanvasTest, ScreenWorldAndCanvasPointsRoundTrip) {
    struct Setup {
        const char* name;
        glm::vec3 cameraPosition;
        glm::vec3 lookAt;
        bool orthographic;
        Canvas::RenderMode mode;
    };
    const Setup setups[] = {
        {"straight", {0, 0, 0}, {0, 0, 1}, false, Canvas::RenderMode::ScreenSpaceCamera},
        {"tilted", {0, 20, -12}, {0, 0, 12}, false, Canvas::RenderMode::ScreenSpaceCamera},
        {"orthographic", {3, 5, -4}, {3, 0, 6}, true, Canvas::RenderMode::ScreenSpaceCamera},
        {"overlay", {0, 0, 0}, {0, 0, 1}, false, Canvas::RenderMode::ScreenSpaceOverlay},
    };
    auto& button = Rect("Button", Root(), {120, -300}, {200, 80});
    button.GetTransform()->SetLocalEulerAngles({0, 0, 30});  // rotation is kept by the conversions
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.name);
        camera->GetTransform()->SetPosition(s.cameraPosition);
        camera->GetTransform()->LookAt(s.lookAt);
        camera->orthographic = s.orthographic;
        canvas->renderMode = s.mode;
        Frames(1);
        const engine::Camera* eventCamera = RectTransformUtility::EventCameraFor(button);
        EXPECT_EQ(eventCamera, s.mode == Canvas::RenderMode::ScreenSpaceCamera ? camera : nullptr);
        for (glm::vec2 canvasPoint : {glm::vec2(0, 0), glm::vec2(-300, 500), glm::vec2(374, -666)}) {
            const glm::vec2 screen = canvas->CanvasToScreenPoint(canvasPoint);
            EXPECT_TRUE(Near(canvas->ScreenToCanvasPoint(screen), canvasPoint, 0.05f));
        }
        for (glm::vec2 local : {glm::vec2(0, 0), glm::vec2(-90, 30), glm::vec2(99, -39)}) {
            const glm::vec2 screen = button.LocalToScreenPoint(local);
            glm::vec2 back;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, screen, eventCamera, back));
            EXPECT_TRUE(Near(back, local, 0.05f));
            EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, screen));
            // The UI has world positions in the scene: the camera sees them where the UI draws them.
            glm::vec3 world;
            ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(button, screen, eventCamera, world));
            EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(eventCamera, world), screen, 0.05f));
        }
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, button.LocalToScreenPoint({0, 45})));
    }
}

TEST_F(CanvasTest, CameraCanvasFollowsTheCameraAndItsViewport) {
    auto& corner = Rect("Corner", Root(), {0, 0}, {50, 50});
    corner.SetAnchors({0, 0}, {0, 0});  // bottom left
    corner.SetPivot({0, 0});
    corner.SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_TRUE(Near(corner.GetScreenCorners()[0], {0, 960}));

    // Moving the camera moves the canvas with it; the element stays put on the screen but (UI moved by world offsets moves with the view).
    // its world position follows (UI moved by world offsets moves with the view). Reads
    // through the RectTransform see it at once, plain Transform reads from the next phase on.
    const glm::vec3 before = corner.GetTransform()->GetPosition();
    camera->GetTransform()->SetPosition({0, 0, 39});
    EXPECT_NEAR(corner.GetWorldCorners()[0].z - before.z, 39.0f, 1e-3f);
    EXPECT_TRUE(Near(corner.GetScreenCorners()[0], {0, 960}));
    camera->GetTransform()->SetPosition({0, 0, 78});
    Frames(1);
    EXPECT_NEAR(corner.GetTransform()->GetPosition().z - before.z, 78.0f, 1e-3f);

    // Side bars: the canvas fills the camera's viewport only.
    camera->viewport = {0.1f, 0.0f, 0.8f, 1.0f};
    Frames(1);
    EXPECT_TRUE(Near(corner.GetScreenCorners()[0], {54, 960}));
    EXPECT_NEAR(canvas->GetScaleFactor(), std::min(432.0f / 750.0f, 960.0f / 1334.0f), 1e-4f);
}

TEST_F(CanvasTest, CanvasIsPlacedAfterTheTweenStepThoughTheUiWasMadeFirst) {
    // The UI system exists before the tween manager (made by the canvas, then by the first
    // tween); the canvas is still placed after the tweens have moved the camera, so a plain
    // Transform read in LateUpdate sees this frame's camera.
    struct Reader : engine::Behaviour {
        engine::Transform* target = nullptr;
        float seenZ = 0.0f;
        void LateUpdate() override { seenZ = target->GetPosition().z; }
    };
    auto& corner = Rect("Corner", Root(), {0, 0}, {50, 50});
    ASSERT_EQ(engine.Find<engine::TweenManager>(), nullptr);
    Frames(1);
    auto* reader = scene().CreateGameObject("Reader")->AddComponent<Reader>();
    reader->target = corner.GetTransform();
    const float restZ = corner.GetTransform()->GetPosition().z;
    engine::Tweens::DoMove(camera->GetTransform(), {0, 0, 60}, 1.0f).SetEase(engine::Ease::Linear);
    Frames(31);
    const float cameraZ = camera->GetTransform()->GetPosition().z;
    EXPECT_GT(cameraZ, 20.0f);
    EXPECT_NEAR(reader->seenZ - restZ, cameraZ, 1e-3f);
}

TEST_F(CanvasTest, LayersDrawBySortingOrderThenHierarchy) {
    auto& a = Panel("A", Root(), {0, 0}, {100, 100});
    auto& b = Panel("B", Root(), {0, 0}, {100, 100});
    Panel("A1", a, {0, 0}, {10, 10});
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& item : engine.Get<engine::UiSystem>().BuildDrawList())
            out.push_back(item.graphic->GetGameObject()->GetName());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "A1", "B"}));
    // What the renderer reads: screen corners, the local rect, and the mapping between them.
    const auto items = engine.Get<engine::UiSystem>().BuildDrawList();
    EXPECT_TRUE(Near(items[0].LocalToScreen(items[0].localRect.GetCenter()), Center(a)));
    EXPECT_NEAR(items[0].GetPixelsPerUnit(), canvas->GetScaleFactor(), 1e-4f);
    EXPECT_TRUE(Near(items[0].LocalToScreen({-50, 50}), items[0].corners[1]));
    a.GetTransform()->SetAsLastSibling();
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "A", "A1"}));

    // A nested canvas with its own sorting order forms a layer above the rest.
    auto* layer = b.GetGameObject()->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 5;
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "A1", "B"}));

    // A second root canvas below the first.
    auto* other = scene().CreateGameObject("Hud");
    auto* hud = other->AddComponent<Canvas>();
    hud->sortingOrder = -1;
    Panel("H", hud->GetRectTransform(), {0, 0}, {10, 10});
    EXPECT_EQ(names(), (std::vector<std::string>{"H", "A", "A1", "B"}));
}

TEST_F(CanvasTest, GraphicsAddedOrRemovedLaterAreDrawnAndHitAtOnce) {
    // A graphic of the game's own that wakes without the base class still counts.
    struct Spot : engine::Image {
        void Awake() override {}
    };
    auto& rt = Rect("Spot", Root(), {0, 0}, {100, 100});
    const glm::vec2 at = Center(rt);
    EXPECT_TRUE(events->RaycastAllUI(at).empty());
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    ASSERT_EQ(events->RaycastAllUI(at).size(), 1u);
    engine.Destroy(image);
    Frames(1);
    EXPECT_TRUE(events->RaycastAllUI(at).empty());
    rt.GetGameObject()->AddComponent<Spot>();
    EXPECT_EQ(events->RaycastAllUI(at).size(), 1u);
}
