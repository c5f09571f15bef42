/*
 * Checks text layout and image fill geometry as numbers, without drawing. Each test builds a rect
 * with the fixture, sets fields on its component, asks for the layout, polygon or draw rect, and
 * compares the answer with worked values. One component serves a whole table of cases, so a
 * setting stays in force until a later step changes it. The two fan helpers judge fill polygons by
 * area and probe points, so no case spells out vertices.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

using engine::Image;
using engine::Text;
using engine::TextAnchor;
using TextAndImageTest = uitest::UiTest;
using Strings = std::vector<std::string>;

namespace {

Strings Lines(const engine::TextBlock& b) {
    Strings out;
    for (const auto& l : b.lines) out.push_back(l.text);
    return out;
}

// Area of a fan polygon around vertex 0.
float FanArea(const std::vector<glm::vec2>& p) {
    // Absolute areas make the winding irrelevant, but they add up to the polygon's area only while
    // the triangles do not overlap. Fewer than three points give 0.
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const glm::vec2 a = p[i] - p[0], b = p[i + 1] - p[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

bool FanContains(const std::vector<glm::vec2>& p, glm::vec2 q) {
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const glm::vec2 a = p[0], b = p[i], c = p[i + 1];
        // Each cross product tells on which side of an edge q lies. One shared sign means inside
        // for either winding, and zero counts as inside, so probe points should stay clear of
        // borders.
        const float d1 = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        const float d2 = (c.x - b.x) * (q.y - b.y) - (c.y - b.y) * (q.x - b.x);
        const float d3 = (a.x - c.x) * (q.y - c.y) - (a.y - c.y) * (q.x - c.x);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

/// A measurer where every code point is 10 pixels wide, whatever the size.
class FixedMeasurer : public engine::UiTextMeasurer {
public:
    float MeasureWidth(std::string_view text, int, std::string_view) override {
        return 10.0f * static_cast<float>(engine::Utf8Text::CountCodePoints(text));
    }
    float GetLineHeight(int fontSize, std::string_view) override { return static_cast<float>(fontSize); }
};

}  // namespace

TEST_F(TextAndImageTest, TextWrapsWordsAndCjkBreaksLinesAndFitsItsBox) {
    auto& rt = Rect("Label", Root(), {0, 0}, {100, 200});
    auto* text = rt.GetGameObject()->AddComponent<Text>();
    text->fontSize = 20;  // headless: latin 11 units, CJK 20 units, lines 25 apart
    struct Case {
        const char* text;
        Strings lines;
    };
    // "Buy more" takes 8 * 11 = 88 units and the next word would pass 100. Five CJK characters
    // take exactly 100 and still fit, but closing punctuation in sixth place pulls the fifth down
    // with it. An overlong word is cut after 9 letters, at 99. A trailing line feed gives an empty
    // last line, while an empty text gives no line.
    const Case cases[] = {
        {"Buy more forts now", {"Buy more", "forts now"}},
        {"合并炮台获得金币", {"合并炮台获", "得金币"}},
        {"合并炮台获！", {"合并炮台", "获！"}},  // closing punctuation never starts a line
        {"合并炮台获!", {"合并炮台", "获!"}},
        {"Supercalifragilistic", {"Supercali", "fragilist", "ic"}},
        {"Lv.5 解锁新炮台", {"Lv.5 解锁", "新炮台"}},
        {"first\nsecond\n", {"first", "second", ""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->text = c.text;
        const auto block = text->ComputeLayout();
        EXPECT_EQ(Lines(block), c.lines);
        for (const auto& line : block.lines) EXPECT_LE(line.width, 100.0f + 1e-3f);
    }
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    text->text = "Buy more forts now";
    EXPECT_EQ(Lines(text->ComputeLayout()), Strings{"Buy more forts now"});
    EXPECT_NEAR(text->GetPreferredWidth(), 18 * 11.0f, 1e-3f);

    // Best fit: the largest size whose lines fit the rect (here the height limits it).
    rt.SetSizeDelta({100, 30});
    text->text = "Hello";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 40;
    // Lines are 1.25 times the font size apart, so size 24 needs exactly the 30 units there are,
    // while 25 would need 31.25.
    EXPECT_EQ(text->ComputeLayout().fontSize, 24);
    text->resizeTextForBestFit = false;

    // Truncate drops the lines that do not fit entirely.
    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    // Back at size 20, two lines take 50 of the 60 units and a third would need 75.
    text->verticalOverflow = Text::VerticalOverflow::Truncate;
    rt.SetSizeDelta({100, 60});
    text->text = "one two three four five";
    const auto cut = text->ComputeLayout();
    EXPECT_EQ(Lines(cut), (Strings{"one two", "three"}));  // "four five" would be the third
    EXPECT_TRUE(cut.truncated);
}

TEST_F(TextAndImageTest, TextIsPlacedByItsNineWayAlignmentWithAPluggedMeasurer) {
    engine.Get<engine::UiSystem>().SetTextMeasurer(std::make_shared<FixedMeasurer>());
    auto& rt = Rect("Label", Root(), {0, 0}, {200, 100});  // rect -100..100 by -50..50
    auto* text = rt.GetGameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "abcd\nab";  // widths 40 and 20, block 40 high
    struct Case {
        TextAnchor anchor;
        glm::vec2 first, second;  // top-left corners of the two lines
    };
    // Each line is aligned by its own width and the block by its total height, with y upwards. For
    // LowerRight the lines start at x 100 - 40 = 60 and 100 - 20 = 80, and the block's top is at
    // -50 + 40 = -10.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {-100, 50}, {-100, 30}},
        {TextAnchor::MiddleCenter, {-20, 20}, {-10, 0}},
        {TextAnchor::LowerRight, {60, -10}, {80, -30}},
        {TextAnchor::UpperCenter, {-20, 50}, {-10, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->alignment = c.anchor;
        const auto block = text->ComputeLayout();
        ASSERT_EQ(block.lines.size(), 2u);
        EXPECT_EQ(block.lines[0].position, c.first);
        EXPECT_EQ(block.lines[1].position, c.second);
    }
    // Text in the world: the anchor picks the block's point at the object's origin.
    auto* mesh = scene().CreateGameObject("Brick")->AddComponent<engine::TextMesh>();
    mesh->text = "abcd";
    mesh->fontSize = 20;
    mesh->characterSize = 1.0f;  // 0.1 units a pixel
    const auto centred = mesh->ComputeLayout();
    // Four characters of 10 pixels are 4 units wide and the 20 pixel line is 2 units high, so the
    // centred block starts at (-2, 1).
    EXPECT_NEAR(centred.lines[0].position.x, -2.0f, 1e-4f);
    EXPECT_NEAR(centred.lines[0].position.y, 1.0f, 1e-4f);
    mesh->anchor = TextAnchor::UpperLeft;
    EXPECT_EQ(mesh->ComputeLayout().lines[0].position, glm::vec2(0.0f));
    engine.Get<engine::UiSystem>().SetTextMeasurer(nullptr);
}

TEST_F(TextAndImageTest, ImageFillsCoverTheirShareOfTheRectOrOfTheTurn) {
    auto* image = Panel("Bar", Root(), {0, 0}, {200, 100}).GetGameObject()->GetComponent<Image>();
    // The polygon is in fractions of the rect, 0 to 1 on both axes, so a full image has area 1
    // although the rect is 200 by 100.
    EXPECT_FLOAT_EQ(FanArea(image->GetFillPolygon()), 1.0f);
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 inside, outside;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {Image::FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {Image::FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
        {Image::FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.6f}, {0.5f, 0.4f}},
        // A cooldown sweep from the bottom, clockwise on the screen: the bottom-left first.
        {Image::FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {Image::FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {Image::FillMethod::Radial360, 2, true, 0.6f, {0.9f, 0.3f}, {0.3f, 0.9f}},
        {Image::FillMethod::Radial360, 3, true, 0.1f, {0.1f, 0.6f}, {0.1f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " " << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const auto poly = image->GetFillPolygon();
        if (c.method != Image::FillMethod::Radial360) {
            EXPECT_NEAR(FanArea(poly), c.amount, 1e-4f);
        } else {
            // Radial fills sweep an angle: the amount is the share of the full turn.
            const float start[4] = {-90, 0, 90, 180};
            // Origins 0 to 3 start at the bottom, right, top and left, and clockwise lowers the
            // angle. Origin 0 with 0.25 clockwise ends at -90 - 90 = -180 degrees, pointing left,
            // which fills the bottom-left quarter.
            const float end = glm::radians(start[c.origin] + (c.clockwise ? -360.0f : 360.0f) * c.amount);
            // The fan's first vertex is the centre of the sweep, so the last one shows where it
            // ends.
            const glm::vec2 last = glm::normalize(poly.back() - poly.front());
            EXPECT_NEAR(last.x, std::cos(end), 1e-4f);
            EXPECT_NEAR(last.y, std::sin(end), 1e-4f);
            // Share of the turn and share of the area agree for this one full quadrant, but not
            // for the other amounts: a tenth of the turn covers only about 0.091 of the square.
            if (c.amount == 0.25f) {
                EXPECT_NEAR(FanArea(poly), 0.25f, 1e-4f);
            }
        }
        EXPECT_TRUE(FanContains(poly, c.inside));
        EXPECT_FALSE(FanContains(poly, c.outside));
    }
    image->fillAmount = 0.0f;
    EXPECT_TRUE(image->GetFillPolygon().empty());

    // A square sprite keeps its shape in a wide rect.
    image->preserveAspect = true;
    // The argument is the sprite's aspect: with 1, the 200 by 100 rect leaves a centred square of
    // side 100.
    const engine::UiRect r = image->GetDrawRect(1.0f);
    EXPECT_EQ(r, (engine::UiRect{-50, -50, 100, 100}));
}
