/*
 * Checks what the UI hands to the renderer by reading a built frame's lists instead of pixels.
 * Each test sets up its objects, runs one frame, then calls Build and looks at the overlay's quads
 * and text runs, the camera views or the world texts. Expected places come from the rects and text
 * layouts themselves, mapped to the screen, so these tests tie the frame to the layout code.
 */
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RenderTargetImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

#include <glm/gtc/epsilon.hpp>

using uitest::UiTest;

namespace {

// Both components must be within eps, by default a twentieth of a pixel.
bool Near(glm::vec2 a, glm::vec2 b, float eps = 0.05f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

class UiRendererTest : public UiTest {
protected:
    // The result is dropped: the call is made so that the engine has its UI renderer before a
    // frame is built.
    UiRendererTest() { engine.Get<engine::UiRenderer>(); }
    engine::RenderFrame Build() {
        engine::RenderFrame f;
        // The size must match the fixture's 540x960 screen, as the tests compare the frame with
        // screen corners taken from the rects.
        engine.Get<engine::RenderSystem>().BuildFrame(f, 540, 960);
        return f;
    }
};

}  // namespace

TEST_F(UiRendererTest, ImagesBecomeQuadsOnTheirScreenCornersWithSpriteFillAndGroupAlpha) {
    auto& textures = engine.Get<engine::TextureLibrary>();
    const engine::TextureId tex = textures.Add("icons", engine::Bitmap(64, 32));
    // The right half of a 64x32 texture is a 32x32 square, so the sprite's aspect is 1 although
    // the texture's is 2.
    textures.AddSprite({tex, {0.5f, 0.0f, 1.0f, 1.0f}, {32, 32}, "coin"});

    auto& panel = Panel("Panel", Root(), {0, 0}, {400, 200});
    panel.GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* bg = panel.GetGameObject()->GetComponent<engine::Image>();
    bg->color = {1, 0, 0, 1};
    bg->cornerRadius = 20;
    auto& icon = Panel("Icon", panel, {100, 0}, {80, 40});
    auto* img = icon.GetGameObject()->GetComponent<engine::Image>();
    img->sprite = "coin";
    img->preserveAspect = true;  // a square sprite in an 80x40 rect: 40x40 in the middle
    img->fillMethod = engine::Image::FillMethod::Radial360;
    img->fillAmount = 0.25f;
    Frames(1);

    const engine::RenderFrame f = Build();
    const auto& quads = f.overlay.Quads();
    // The parent's quad comes before its child's, so the panel is 0 and the icon is 1.
    ASSERT_EQ(quads.size(), 2u);
    const auto c = panel.GetScreenCorners();  // bottom left, top left, top right, bottom right
    EXPECT_TRUE(Near(quads[0].transform.Apply({0, 0}), c[1]));
    // A quad's own space starts at its top left and grows right and down, so its size maps to the
    // bottom right corner, c[3].
    EXPECT_TRUE(Near(quads[0].transform.Apply(quads[0].size), c[3]));
    // Sizes stay in canvas units; the scale to pixels is in the transform alone.
    EXPECT_EQ(quads[0].size, glm::vec2(400, 200));
    EXPECT_FLOAT_EQ(quads[0].cornerRadius, 20.0f);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);
    EXPECT_EQ(quads[1].texture, tex);
    EXPECT_EQ(quads[1].uv, glm::vec4(0.5f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(quads[1].size, glm::vec2(40, 40));
    EXPECT_TRUE(Near(quads[1].transform.Apply({20, 20}), Center(icon)));
    // The fill travels as a method and an amount, and the quad keeps its full 40x40 size instead
    // of being cut to shape.
    EXPECT_EQ(quads[1].fillMethod, engine::UiFillMethod::Radial360);
    EXPECT_FLOAT_EQ(quads[1].fillAmount, 0.25f);
    // The width gives 540 / 750 = 0.72 and the height 960 / 1334 = 0.7196; the tolerance admits
    // both.
    EXPECT_NEAR(quads[1].transform.Scale(), 0.72f, 1e-3f);  // 1334 reference units on 960 pixels
}

TEST_F(UiRendererTest, TextsAreDrawnLineByLineWhereTheLayoutPutsThem) {
    auto& label = Rect("Label", Root(), {0, 0}, {300, 200});
    auto* text = label.GetGameObject()->AddComponent<engine::Text>();
    text->text = "金币 100\nGold";
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->outline = true;
    text->outlineDistance = {2, -2};
    text->shadow = true;
    auto& masked = Rect("Masked", Root(), {0, -300}, {100, 100});
    masked.GetGameObject()->AddComponent<engine::Image>();
    masked.GetGameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
    Frames(1);

    const engine::RenderFrame f = Build();
    EXPECT_TRUE(f.overlay.Quads().empty());  // the mask's own graphic is hidden
    const auto& runs = f.overlay.Texts();
    // The outline adds no runs of its own: it is a width carried by the text's run.
    ASSERT_EQ(runs.size(), 4u);  // two shadow lines, then the two lines with their outline
    const engine::TextBlock block = text->ComputeLayout();
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& run = runs[2 + i];
        EXPECT_EQ(run.text, block.lines[i].text);
        EXPECT_FLOAT_EQ(run.fontSize, 40.0f);
        EXPECT_FLOAT_EQ(run.outlineWidth, 2.0f);
        // The layout has already broken the lines, so a run must not be wrapped a second time.
        EXPECT_FALSE(run.wrap);
        EXPECT_EQ(run.horizontal, engine::HorizontalAlign::Center);
        EXPECT_TRUE(Near(run.transform.Apply({0, 0}), label.LocalToScreenPoint(block.lines[i].position)));
    }
    // The shadow sits one unit right and one down of the text.
    EXPECT_GT(runs[0].transform.origin.x, runs[2].transform.origin.x);
    // Screen y grows downwards, so a greater origin is lower. Runs 0 and 2 are the same first
    // line, once as shadow and once as text.
    EXPECT_GT(runs[0].transform.origin.y, runs[2].transform.origin.y);
    EXPECT_EQ(runs[0].color, text->shadowColor);
}

TEST_F(UiRendererTest, RenderTargetImageEmbedsItsCameraAndThreeDTextsJoinTheScene) {
    auto* popCamGo = scene().CreateGameObject("PopCamera");
    auto* popCam = popCamGo->AddComponent<engine::Camera>();
    popCam->depth = 5;
    auto& holder = Rect("ModelHolder", Root(), {0, 200}, {300, 300});
    holder.GetGameObject()->AddComponent<engine::RenderTargetImage>()->camera = popCam;
    auto* brick = scene().CreateGameObject("Brick");
    // Both cameras are left at the origin looking along +Z, so an object 20 units ahead is in view
    // of each.
    brick->GetTransform()->SetPosition({0, 0, 20});
    auto* number = brick->AddComponent<engine::TextMesh>();
    number->text = "128";
    Frames(1);

    const engine::RenderFrame f = Build();
    ASSERT_EQ(f.overlay.CameraViews().size(), 1u);
    ASSERT_EQ(f.views.size(), 2u);
    const auto& pop = f.views[1];
    EXPECT_TRUE(pop.embedded);
    EXPECT_FALSE(f.views[0].embedded);
    const engine::UiRect r = holder.GetScreenRect();
    EXPECT_TRUE(Near({pop.pixelRect.x, pop.pixelRect.y}, {r.x, r.y}));
    // The pixel rect holds its width and height in z and w. At 0.72 pixels a unit, the 300 unit
    // holder is about 216 pixels wide.
    EXPECT_TRUE(Near({pop.pixelRect.z, pop.pixelRect.w}, {r.width, r.height}));

    ASSERT_EQ(f.worldTexts.size(), 2u);  // one per camera that sees it
    EXPECT_EQ(f.worldTexts[0].lines.at(0).text, "128");
    EXPECT_FLOAT_EQ(f.worldTexts[0].unitsPerPixel, number->GetUnitsPerPixel());
    ASSERT_EQ(f.views[0].transparent.size(), 1u);
    // This is an index into the frame's worldTexts, not a count, so 0 names the first entry.
    EXPECT_EQ(f.views[0].transparent[0].worldText, 0);
    number->SetEnabled(false);
    // No frame is run after the switch, so the enabled state has to be read while the frame is
    // being built.
    EXPECT_TRUE(Build().worldTexts.empty());
}

TEST_F(UiRendererTest, ColourTagsColourTheirPartAndTakeNoRoom) {
    auto& label = Rect("Label", Root(), {0, 0}, {500, 100});
    auto* text = label.GetGameObject()->AddComponent<engine::Text>();
    text->text = "from <color=#2BF8FE>Captain_x</color>!";
    text->fontSize = 30;
    text->color = {1, 1, 1, 1};
    text->alignment = engine::TextAnchor::MiddleLeft;
    Frames(1);
    const engine::TextBlock block = text->ComputeLayout();
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_EQ(block.lines[0].text, "from Captain_x!") << "the tags are not laid out";

    const engine::RenderFrame f = Build();
    const auto& runs = f.overlay.Texts();
    // The line is cut at both colour changes, giving a run before, inside and after the tag.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "from ");
    EXPECT_EQ(runs[1].text, "Captain_x");
    EXPECT_EQ(runs[2].text, "!");
    EXPECT_EQ(runs[0].color, glm::vec4(1, 1, 1, 1));
    EXPECT_NEAR(runs[1].color.r, 0x2B / 255.0f, 1e-5f);
    EXPECT_NEAR(runs[1].color.g, 0xF8 / 255.0f, 1e-5f);
    // Later parts must start further right; only the order is checked, not the exact advance.
    EXPECT_GT(runs[1].transform.origin.x, runs[0].transform.origin.x);
    EXPECT_GT(runs[2].transform.origin.x, runs[1].transform.origin.x);

    // Broken tags stay as text; without rich text the tags are drawn as they are.
    std::vector<engine::Text::ColorSpan> spans;
    // "#12" is too short for a colour, so that tag and its closing partner stay as text, while the
    // valid tag after them is removed.
    EXPECT_EQ(engine::Text::StripColorTags("a <color=#12>b</color> <color=#FFFFFF>c", &spans), "a <color=#12>b</color> c");
    ASSERT_EQ(spans.size(), 1u) << "an unclosed colour runs to the end";
    // Spans count in the stripped text, where the kept broken tags still take room: the colour
    // begins at 23, just before "c".
    EXPECT_EQ(spans[0].begin, std::string("a <color=#12>b</color> ").size());
    text->richText = false;
    EXPECT_EQ(text->GetPlainText(), text->text);
}
