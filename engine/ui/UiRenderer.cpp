/*
 * Feeds the UI and the 3-D texts to the render system through two callbacks registered for this
 * object's lifetime. For canvases, the UI system fills a list of draw items, and each visible one
 * becomes quads, text runs or a camera view, according to the graphic's type. Local rects reach
 * the screen through a frame built from the item's four corners, so rotation and scale carry over.
 * World texts come from a list of handles that the components join and leave, and are filtered by
 * the view's layer mask.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderTargetImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Maps sub-rects of a graphic's rect (local canvas units, y up) onto the screen through the
/// graphic's screen corners.
struct RectFrame {
    UiRect rect;
    glm::vec2 topLeft{0.0f};
    glm::vec2 axisX{1.0f, 0.0f};  ///< screen pixels per canvas unit along the rect's x
    glm::vec2 axisY{0.0f, 1.0f};  ///< ... and down its y

    // Corner 1 is the top left, 2 the top right and 0 the bottom left. A side without length keeps
    // its default axis, which avoids dividing by zero.
    RectFrame(const UiRect& r, const std::array<glm::vec2, 4>& c) : rect(r), topLeft(c[1]) {
        if (r.width > 0.0f) axisX = (c[2] - c[1]) / r.width;
        if (r.height > 0.0f) axisY = (c[0] - c[1]) / r.height;
    }
    /// The transform of a local rect whose top-left corner is at local (x, top) (y up).
    [[nodiscard]] UiTransform At(float x, float top) const {
        // The y distance is measured down from the rect's top edge: in a rect from y 0 to 100, a
        // top of 70 lies 30 units along axisY.
        const float dx = x - rect.x, dy = (rect.y + rect.height) - top;
        return {topLeft + axisX * dx + axisY * dy, axisX, axisY};
    }
};

UiClip ClipOf(const UiDrawItem& item) {
    UiClip clip;
    clip.enabled = item.clipped;
    clip.rect = {item.clip.x, item.clip.y, item.clip.width, item.clip.height};
    return clip;
}

HorizontalAlign HorizontalOf(TextAnchor a) {
    switch (HorizontalIndex(a)) {
        case 0: return HorizontalAlign::Left;
        case 1: return HorizontalAlign::Center;
        default: return HorizontalAlign::Right;
    }
}

void DrawImage(const Image& image, const UiDrawItem& item, const RectFrame& frame, TextureLibrary& textures,
               UiDrawList& out) {
    const Sprite sprite = image.sprite.empty() ? Sprite{} : textures.GetSprite(image.sprite);
    // An aspect of 0 stands for a sprite without a known height.
    const float aspect = sprite.pixelSize.y > 0.0f ? sprite.pixelSize.x / sprite.pixelSize.y : 0.0f;
    UiQuad q;
    q.color = item.color;
    q.texture = sprite.texture;
    q.clip = ClipOf(item);
    if (image.hasHole) {
        // The parts around the hole, each with its share of the sprite.
        const UiRect& r = frame.rect;
        for (const UiRect& part : image.GetCoverRects()) {
            q.transform = frame.At(part.x, part.y + part.height);
            q.size = part.GetSize();
            const float u0 = (part.x - r.x) / r.width, u1 = (part.x + part.width - r.x) / r.width;
            // v runs down from the top while local y runs up. In a 100-unit rect at y 0, a part at
            // y 60 with height 40 gets v 0 to 0.4, the top of the sprite.
            const float v0 = (r.y + r.height - part.y - part.height) / r.height, v1 = (r.y + r.height - part.y) / r.height;
            const glm::vec4& s = sprite.uv;
            // The fractions are taken within the sprite's own uv range, so a sprite that is part
            // of a larger texture stays inside its region.
            q.uv = {s.x + (s.z - s.x) * u0, s.y + (s.w - s.y) * v0, s.x + (s.z - s.x) * u1, s.y + (s.w - s.y) * v1};
            out.AddQuad(q);
        }
        return;
    }
    const UiRect d = image.GetDrawRect(aspect);
    q.transform = frame.At(d.x, d.y + d.height);
    q.size = d.GetSize();
    q.uv = sprite.uv;
    q.cornerRadius = image.cornerRadius;
    // The cast goes by number, so the two enums must keep their values in step.
    q.fillMethod = static_cast<UiFillMethod>(static_cast<int>(image.fillMethod));
    q.fillAmount = image.fillAmount;
    q.fillOrigin = image.fillOrigin;
    q.fillClockwise = image.fillClockwise;
    out.AddQuad(q);
}

void DrawText(const Text& text, const UiDrawItem& item, const RectFrame& frame, UiDrawList& out) {
    if (text.text.empty()) return;
    const TextBlock block = text.ComputeLayout();
    // The factor between the label's own alpha and the item's, applied to shadow and outline so
    // that they fade with the text. An item alpha of 0.4 over an own alpha of 0.8 gives 0.5; an
    // own alpha of 0 gives 0 instead of a division by zero.
    const float alpha = text.GetTintedColor().a > 0.0f ? item.color.a / text.GetTintedColor().a : 0.0f;
    // Coloured parts: each line is found in the plain text in order, and split where a
    // coloured part begins or ends; the parts keep the line's colour's alpha.
    std::vector<Text::ColorSpan> spans;
    std::string plain;
    if (text.richText) plain = Text::StripColorTags(text.text, &spans);
    // A line left at npos is drawn in one piece in the plain colour.
    std::vector<std::size_t> lineStart(block.lines.size(), std::string::npos);
    if (!spans.empty()) {
        std::size_t cursor = 0;
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            // Searching from the end of the previous match keeps equal lines apart: in "ab\nab"
            // the first is found at byte 0 and the second at 3.
            const std::size_t at = plain.find(block.lines[i].text, cursor);
            if (at == std::string::npos) continue;
            lineStart[i] = at;
            cursor = at + block.lines[i].text.size();
        }
    }
    // Adds one pass over the lines, moved by an offset in canvas units. Without tint the colour
    // spans are ignored, which keeps a shadow in a single colour.
    auto addLines = [&](glm::vec2 offset, const glm::vec4& color, float outlineWidth, const glm::vec4& outlineColor, bool tint) {
        for (std::size_t li = 0; li < block.lines.size(); ++li) {
            const TextBlock::Line& line = block.lines[li];
            if (line.text.empty()) continue;
            if (lineStart[li] != std::string::npos) {
                // Cut the line at every span edge inside it.
                const std::size_t begin = lineStart[li];
                const std::size_t end = begin + line.text.size();
                std::vector<std::size_t> cuts{begin, end};
                for (const auto& span : spans) {
                    if (span.begin > begin && span.begin < end) cuts.push_back(span.begin);
                    if (span.end > begin && span.end < end) cuts.push_back(span.end);
                }
                std::sort(cuts.begin(), cuts.end());
                // Spans that touch give the same edge twice, and duplicates would make empty
                // parts. For a line over bytes 0 to 10 and a span from 3 to 6, the cuts are 0, 3,
                // 6 and 10.
                cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
                // Two cuts mean that no span edge falls inside the line, so it is split only if a
                // span covers it whole. Otherwise the single run below is enough.
                if (cuts.size() > 2 || std::any_of(spans.begin(), spans.end(), [&](const auto& sp) { return sp.begin <= begin && sp.end >= end; })) {
                    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
                        const std::string part = plain.substr(cuts[c], cuts[c + 1] - cuts[c]);
                        glm::vec4 partColor = color;
                        // No span edge lies inside a part, so a span covers it fully or not at
                        // all. Where several cover it, the last in the list wins.
                        for (const auto& span : spans)
                            if (tint && span.begin <= cuts[c] && span.end >= cuts[c + 1])
                                partColor = glm::vec4(span.color.r, span.color.g, span.color.b, span.color.a * color.a);
                        // The offset is measured over the whole text before the part, so rounding
                        // in the earlier parts' widths does not add up along the line.
                        const float before = Text::MeasureRun(plain.substr(begin, cuts[c] - begin), block.fontSize, text.font);
                        const float width = Text::MeasureRun(part, block.fontSize, text.font);
                        UiTextRun run;
                        run.text = part;
                        run.fontSize = static_cast<float>(block.fontSize);
                        run.color = partColor;
                        run.transform = frame.At(line.position.x + offset.x + before, line.position.y + offset.y);
                        run.size = {width, block.lineHeight};
                        // The part's place in the line is already in its transform, so the label's
                        // alignment must not move it again.
                        run.horizontal = HorizontalAlign::Left;
                        run.vertical = VerticalAlign::Top;
                        run.wrap = false;
                        run.outlineWidth = outlineWidth;
                        run.outlineColor = outlineColor;
                        run.clip = ClipOf(item);
                        out.AddText(std::move(run));
                    }
                    continue;
                }
            }
            UiTextRun run;
            run.text = line.text;
            run.fontSize = static_cast<float>(block.fontSize);
            run.color = color;
            run.transform = frame.At(line.position.x + offset.x, line.position.y + offset.y);
            // The line's own measured box: alignment inside it absorbs the small width
            // differences between the layout size and the size drawn on screen.
            run.size = {line.width, block.lineHeight};
            run.horizontal = HorizontalOf(text.alignment);
            run.vertical = VerticalAlign::Top;
            run.wrap = false;
            run.outlineWidth = outlineWidth;
            run.outlineColor = outlineColor;
            run.clip = ClipOf(item);
            out.AddText(std::move(run));
        }
    };
    // The shadow is added before the text itself, which puts it earlier in the draw list.
    if (text.shadow) {
        glm::vec4 c = text.shadowColor;
        c.a *= alpha;
        addLines(text.shadowDistance, c, 0.0f, {}, false);
    }
    glm::vec4 outline = text.outlineColor;
    outline.a *= alpha;
    // The outline has one width for all sides, the larger of the two distances without sign: (1,
    // -3) gives 3.
    const float width = text.outline ? std::max(std::abs(text.outlineDistance.x), std::abs(text.outlineDistance.y)) : 0.0f;
    addLines({0.0f, 0.0f}, item.color, width, outline, true);
}

}  // namespace

UiRenderer::UiRenderer() {
    auto& render = Engine::Current()->Get<RenderSystem>();
    // Both callbacks capture this, so the destructor has to remove them before the object goes.
    overlaySource_ = render.AddOverlaySource(0, [this](UiDrawList& out) { DrawCanvases(out); });
    sceneSource_ = render.AddSceneSource([this](RenderCollector& out) { DrawTextMeshes(out); });
}

UiRenderer::~UiRenderer() {
    // The engine or its render system may already be gone at shutdown, and then there is nothing
    // to unregister from.
    if (Engine* e = Engine::Current())
        if (auto* render = e->Find<RenderSystem>()) {
            render->RemoveOverlaySource(overlaySource_);
            render->RemoveSceneSource(sceneSource_);
        }
}

void UiRenderer::DrawCanvases(UiDrawList& out) {
    Engine* e = Engine::Current();
    e->Get<UiSystem>().BuildDrawList(items_);
    auto& textures = e->Get<TextureLibrary>();
    for (const UiDrawItem& item : items_) {
        if (!item.visible || !item.graphic) continue;
        RectTransform* rt = item.graphic->GetRectTransform();
        if (!rt) continue;
        // The rect is in local units and the corners are in screen pixels; the frame ties the two
        // together.
        const RectFrame frame(rt->GetRect(), item.corners);
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(*image, item, frame, textures, out);
        } else if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
            DrawText(*text, item, frame, out);
        } else if (auto* target = dynamic_cast<const RenderTargetImage*>(item.graphic)) {
            glm::vec2 lo = item.corners[0], hi = item.corners[0];
            // A camera view takes an upright rectangle, so a rotated graphic gives the bounding
            // box of its corners.
            for (const auto& p : item.corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
            UiCameraView view;
            view.camera = target->camera;
            view.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            view.clip = ClipOf(item);
            out.AddCameraView(view);
        }
    }
}

void UiRenderer::AddTextMesh(TextMesh* text) {
    // Adding a text that is already listed changes nothing, so it is not drawn twice.
    if (std::find(textMeshes_.begin(), textMeshes_.end(), text) == textMeshes_.end()) textMeshes_.emplace_back(text);
}

void UiRenderer::RemoveTextMesh(TextMesh* text) {
    // Handles whose text no longer exists are cleared out in the same pass.
    std::erase_if(textMeshes_, [text](const Handle<TextMesh>& h) { return !h || h.Get() == text; });
}

void UiRenderer::DrawTextMeshes(RenderCollector& out) {
    const CameraView& view = out.GetView();
    for (const Handle<TextMesh>& h : textMeshes_) {
        const TextMesh* t = h.Get();
        if (!t || !t->IsActiveAndEnabled() || t->text.empty()) continue;
        const int layer = t->GetGameObject()->GetLayer();
        // Layer 5 is drawn only if bit 5 of the view's mask is set. A layer outside 0 to 31 has no
        // bit and skips the test, which also keeps the shift within range.
        if (layer >= 0 && layer < 32 && !((view.cullingMask >> layer) & 1u)) continue;
        const TextBlock block = t->ComputeLayout();
        WorldText w;
        // The lines stay in local units, and the matrix carries them into the world.
        w.model = t->GetTransform()->GetLocalToWorldMatrix();
        w.unitsPerPixel = t->GetUnitsPerPixel();
        w.fontSize = block.fontSize;
        w.color = t->color;
        // Blank lines can be left out because the positions of the others already allow for them.
        for (const TextBlock::Line& line : block.lines)
            if (!line.text.empty()) w.lines.push_back({line.text, line.position});
        out.AddWorldText(std::move(w), 0, t->GetTransform()->GetPosition());
    }
}

}  // namespace engine
