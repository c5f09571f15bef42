/*
 * Checks what RenderSystem collects into a RenderFrame and when objects hear that they came into
 * view or left it. The fixture supplies a main camera at z = -10 and a helper that places boxes
 * sharing one cube mesh. Tests of sorting, cameras and sprites call BuildFrame directly and read
 * its views; the visibility test steps whole engine frames and reads a log written by a probe
 * component. Materials and the headless backend are checked through the components and the system
 * itself.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/common/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using testutil::EngineTest;
using Log = std::vector<std::string>;

namespace {

// Writes its object's name and the event to a log, so one comparison covers both what was called
// and in which order. The log is borrowed and must outlive the probe.
class VisibilityProbe : public engine::Behaviour {
public:
    explicit VisibilityProbe(Log* log) : log_(log) {}
    void OnBecameVisible() override { log_->push_back(GetGameObject()->GetName() + ".visible"); }
    void OnBecameInvisible() override { log_->push_back(GetGameObject()->GetName() + ".invisible"); }
    Log* log_;
};

class RenderTest : public EngineTest {
protected:
    RenderTest() {
        auto* go = scene().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        go->GetTransform()->SetPosition({0, 0, -10});  // looking along +Z at the origin
        cube = std::make_shared<engine::Mesh>(engine::Mesh::Cube());
    }
    // The material is taken by value, so boxes built from the same argument do not depend on the
    // caller's variable afterwards.
    engine::GameObject* Box(const std::string& name, glm::vec3 at, engine::Material material = {}) {
        auto* go = scene().CreateGameObject(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::MeshFilter>(cube);
        go->AddComponent<engine::MeshRenderer>(material);
        return go;
    }
    engine::RenderSystem& render() { return engine.Get<engine::RenderSystem>(); }
    engine::Camera* camera;
    std::shared_ptr<engine::Mesh> cube;
};

}  // namespace

TEST_F(RenderTest, VisibilityHooksFollowTheMainCameraView) {
    auto* box = Box("Box", {0, 0, 0});
    box->AddComponent<VisibilityProbe>(&log);
    Frames(1);
    EXPECT_EQ(log, (Log{"Box.visible"}));
    Frames(3);  // no repeat while nothing changes
    EXPECT_EQ(log.size(), 1u);

    box->GetTransform()->SetPosition({0, 0, -20});  // behind the camera
    Frames(1);
    box->GetTransform()->SetPosition({0, 0, 5});
    Frames(1);
    // Switching the renderer off leaves the view at once; a disabled layer is never seen.
    box->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    // Frames has not run since the renderer was switched off, so the fourth entry must come from
    // SetEnabled itself.
    EXPECT_EQ(log, (Log{"Box.visible", "Box.invisible", "Box.visible", "Box.invisible"}));
    box->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
    box->SetLayer(5);
    // The mask holds one bit per layer. Clearing bit 5 hides the box's layer, so switching its
    // renderer on again adds no entry.
    camera->cullingMask = ~(1u << 5);
    Frames(1);
    EXPECT_EQ(log.size(), 4u);

    // A destroyed object hears nothing more.
    camera->cullingMask = ~0u;
    // This frame brings the box back into view. Without it, the destroyed object would already be
    // invisible and its silence would prove nothing.
    Frames(1);
    log.clear();
    engine.Destroy(box);
    Frames(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(render().GetRendererCount(), 0u);
}

TEST_F(RenderTest, FrameSortsOpaqueFrontToBackAndBlendedBackToFront) {
    Box("far", {0, 0, 20});
    Box("near", {0, 0, 0});
    Box("offscreen", {100, 0, 0});
    // The colour is fully opaque, so the flag set below is the only thing that makes these boxes
    // blended.
    engine::Material glass = engine::Material::Lit({1, 1, 1, 1});
    glass.transparent = true;
    Box("glassNear", {0, 1, 2}, glass);
    Box("glassFar", {0, 1, 12}, glass);
    auto* faded = Box("faded", {0, -1, 6});
    faded->GetComponent<engine::MeshRenderer>()->GetMaterial().SetAlpha(0.5f);  // fading needs no flag

    engine::RenderFrame frame;
    render().BuildFrame(frame, 540, 960);
    ASSERT_EQ(frame.views.size(), 1u);
    const auto& v = frame.views[0];
    ASSERT_EQ(v.opaque.size(), 2u);  // the one off screen is culled
    // Depth is the distance along the camera's view: near lies at 0 + 10 = 10 and far at 20 + 10 =
    // 30.
    EXPECT_LT(v.opaque[0].depth, v.opaque[1].depth);
    ASSERT_EQ(v.transparent.size(), 3u);
    // The camera's 10 units are added to each z: glassFar 12 + 10, faded 6 + 10, glassNear 2 + 10.
    // Farther surfaces come first because blending needs what lies behind to be drawn already.
    EXPECT_FLOAT_EQ(v.transparent[0].depth, 22.0f);
    EXPECT_FLOAT_EQ(v.transparent[1].depth, 16.0f);
    EXPECT_FLOAT_EQ(v.transparent[2].depth, 12.0f);
    EXPECT_FLOAT_EQ(v.transparent[1].material.color.a, 0.5f);
    EXPECT_EQ(frame.viewsBeforeOverlay, 1u);
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndDeepOnesOverTheOverlay) {
    auto* popCam = scene().CreateGameObject("PopCamera")->AddComponent<engine::Camera>();
    popCam->depth = 200;
    popCam->clearDepthOnly = true;
    auto* back = scene().CreateGameObject("BackCamera")->AddComponent<engine::Camera>();
    back->depth = -1;
    auto* sun = scene().CreateGameObject("Sun");
    sun->AddComponent<engine::Light>()->intensity = 0.5f;
    // The sun stands at the origin, so looking at this point aims it straight down.
    sun->GetTransform()->LookAt({0, -1, 0});
    render().AddOverlaySource(0, [](engine::UiDrawList& ui) { ui.AddRect({0, 0, 10, 10}, {1, 0, 0, 1}); });

    engine::RenderFrame frame;
    render().BuildFrame(frame, 540, 960);
    ASSERT_EQ(frame.views.size(), 3u);
    EXPECT_EQ(frame.views[0].depth, -1);
    EXPECT_EQ(frame.views[2].depth, 200);
    // Clearing only depth keeps the colours already drawn, so this camera's objects appear over
    // the earlier views.
    EXPECT_FALSE(frame.views[2].clearColorBuffer);
    // The cameras before the overlay are the one at depth -1 and the main one; the one at 200
    // comes after it.
    EXPECT_EQ(frame.viewsBeforeOverlay, 2u);
    EXPECT_EQ(frame.overlay.Quads().size(), 1u);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(frame.light.direction, glm::vec3(0, -1, 0), 1e-4f)));
    // A light reaches the frame with its intensity already multiplied in, here 0.5.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(frame.light.color, sun->GetComponent<engine::Light>()->color * 0.5f, 1e-5f)));
}

TEST_F(RenderTest, CopiesShareAMaterialUntilOneIsChanged) {
    auto* original = Box("Fort", {0, 0, 0}, engine::Material::Lit({0.2f, 0.4f, 0.6f, 1}));
    auto* copy = engine.Instantiate(original);
    auto* a = original->GetComponent<engine::MeshRenderer>();
    auto* b = copy->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(a->GetSharedMaterialPointer(), b->GetSharedMaterialPointer());
    // GetMaterial gives this renderer a material of its own before returning it, so the write does
    // not reach the original. GetSharedMaterial below reads without splitting.
    b->GetMaterial().SetColor("_MainColor", {1, 0.5f, 0.5f, 1});
    EXPECT_EQ(a->GetSharedMaterial().color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(b->GetSharedMaterial().color, glm::vec4(1, 0.5f, 0.5f, 1));
    // A renderer that already has its own material keeps writing to it.
    engine::Material* own = &b->GetMaterial();
    EXPECT_EQ(own, &b->GetMaterial());
}

TEST_F(RenderTest, HeadlessBackendBuildsNothing) {
    Box("Box", {0, 0, 0});
    engine::HeadlessRenderBackend headless;
    render().SetBackend(&headless);
    render().Render();
    // A box stands in view, so the empty last frame shows that building was skipped and not that
    // there was nothing to draw.
    EXPECT_FALSE(render().IsDrawing());
    EXPECT_TRUE(render().GetLastFrame().views.empty());
}

TEST_F(RenderTest, SpritesFaceTheCameraWhenBillboarded) {
    auto* go = scene().CreateGameObject("Alarm");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->size = {2, 1};
    sprite->color = {1, 0, 0, 0.5f};
    // A quarter turn about X moves the sprite's height from Y to Z, which leaves no extent along
    // Y.
    go->GetTransform()->SetEulerAngles({90, 0, 0});  // lying flat
    engine::RenderFrame frame;
    render().BuildFrame(frame, 540, 960);
    ASSERT_EQ(frame.views[0].transparent.size(), 1u);
    EXPECT_EQ(frame.views[0].transparent[0].material.color, glm::vec4(1, 0, 0, 0.5f));
    // The limits start beyond any real position, so the first vertex replaces both. The frame is
    // captured by reference, so the same lambda measures the second build too.
    auto spanY = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (auto& v : frame.dynamicVertices) lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
        return hi - lo;
    };
    EXPECT_NEAR(spanY(), 0.0f, 1e-4f);  // flat in the ground plane
    sprite->billboard = true;
    render().BuildFrame(frame, 540, 960);
    // The camera looks along the horizontal, so a sprite facing it stands upright and spans its
    // full height of 1.
    EXPECT_NEAR(spanY(), 1.0f, 1e-4f);  // upright towards the camera
}
