/*
 * Computes which part of an image is drawn and where it takes input. Fill polygons are in the unit
 * square with y up, while draw and cover rects are in the RectTransform's own coordinates. A hole
 * is left out of the cover rects and also lets input through.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

namespace {

// The point where a ray from the centre at `degrees` (0 right, 90 up) leaves the unit square.
glm::vec2 SquareEdge(float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 d{std::cos(r), std::sin(r)};
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    // Scales the direction so that its larger component becomes 0.5, which puts the point on the
    // border: 45 degrees gives the corner (1, 1), 0 degrees gives (1, 0.5).
    return glm::vec2(0.5f) + d * (0.5f / m);
}

// Returns the centre, the start point, each corner passed and the end point. Origin 0 with amount
// 0.25 clockwise runs from -90 to -180 degrees past the corner at -135: (0.5, 0.5), (0.5, 0), (0,
// 0), (0, 0.5), the bottom left quarter.
std::vector<glm::vec2> RadialFan(int origin, float amount, bool clockwise) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);  // y up: clockwise decreases
    std::vector<glm::vec2> fan{glm::vec2(0.5f), SquareEdge(start)};
    // The corners the sweep passes, in the order it passes them.
    const float step = clockwise ? -90.0f : 90.0f;
    const float firstCorner = clockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                        : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
    for (float a = firstCorner; clockwise ? a > start + sweep : a < start + sweep; a += step) {
        if (a == start) continue;
        fan.push_back(SquareEdge(a));
    }
    fan.push_back(SquareEdge(start + sweep));
    return fan;
}

}  // namespace

std::vector<glm::vec2> Image::GetFillPolygon() const {
    const float a = std::clamp(fillAmount, 0.0f, 1.0f);
    // Method None ignores fillAmount, so it still draws in full at 0.
    if (fillMethod != FillMethod::None && a <= 0.0f) return {};
    auto box = [](float x0, float y0, float x1, float y1) {
        return std::vector<glm::vec2>{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    };
    switch (fillMethod) {
        case FillMethod::None: return box(0, 0, 1, 1);
        // Origin 1 fills from the far side: an amount of 0.25 covers x from 0.75 to 1.
        case FillMethod::Horizontal: return fillOrigin == 1 ? box(1 - a, 0, 1, 1) : box(0, 0, a, 1);
        case FillMethod::Vertical: return fillOrigin == 1 ? box(0, 1 - a, 1, 1) : box(0, 0, 1, a);
        case FillMethod::Radial360:
            // A full turn is the plain box; a fan would start and end at the same border point.
            if (a >= 1.0f) return box(0, 0, 1, 1);
            return RadialFan(fillOrigin, a, fillClockwise);
    }
    return {};
}

UiRect Image::GetDrawRect(float spriteAspect) const {
    RectTransform* rt = GetRectTransform();
    const UiRect r = rt ? rt->GetRect() : UiRect{};
    if (!preserveAspect || spriteAspect <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float rectAspect = r.width / r.height;
    glm::vec2 size = r.GetSize();
    // Shrinks one side only and keeps the centre. A square sprite in a 200 by 100 rect becomes 100
    // by 100, with 50 free on the left and right.
    if (spriteAspect > rectAspect)
        size.y = r.width / spriteAspect;
    else
        size.x = r.height * spriteAspect;
    const glm::vec2 c = r.GetCenter();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

std::vector<UiRect> Image::GetCoverRects() const {
    RectTransform* rt = GetRectTransform();
    const UiRect r = rt ? rt->GetRect() : UiRect{};
    if (!hasHole) return {r};
    // Clipped first, so a hole reaching past the rect cannot give strips outside it.
    const UiRect h = hole.Intersect(r);
    if (h.IsEmpty()) return {r};
    std::vector<UiRect> out;
    auto add = [&](UiRect x) {
        if (!x.IsEmpty()) out.push_back(x);
    };
    // The upper and lower strips take the full width and the side strips only the hole's height,
    // so none overlap. A 20 by 20 hole in the middle of a 100 by 100 rect gives two strips of 100
    // by 40 and two of 40 by 20.
    add(UiRect::FromMinMax({r.x, h.GetMax().y}, r.GetMax()));                       // above
    add(UiRect::FromMinMax(r.GetMin(), {r.GetMax().x, h.y}));                       // below
    add(UiRect::FromMinMax({r.x, h.y}, {h.x, h.GetMax().y}));                       // left
    add(UiRect::FromMinMax({h.GetMax().x, h.y}, {r.GetMax().x, h.GetMax().y}));     // right
    return out;
}

bool Image::IsRaycastLocationValid(glm::vec2 screen, const Camera* eventCamera) const {
    if (hasHole)
        if (RectTransform* rt = GetRectTransform()) {
            glm::vec2 local;
            // The hole is in local coordinates, so the screen point is converted before the test.
            // Points outside the hole still have to pass the raycast filter.
            if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, eventCamera, local) &&
                hole.Contains(local))
                return false;
        }
    return Graphic::IsRaycastLocationValid(screen, eventCamera);
}

void Image::Describe(nlohmann::json& out) const {
    Graphic::Describe(out);
    out["image"] = {{"sprite", sprite}, {"fillAmount", fillAmount}};
}

}  // namespace engine
