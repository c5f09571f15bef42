/*
 * Translates the UI system's draw list into renderer primitives. Install registers one callback,
 * and whenever the overlay is drawn that callback walks a freshly built list, skips hidden or
 * empty items, and adds a quad or a text run in list order. Geometry comes from the item's screen
 * corners, while lengths stored on the graphic, such as font size and corner radius, are
 * multiplied by the canvas scale.
 */
#include "game/foundation/UiOverlay.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

namespace bulwark {

namespace {

constexpr const char* kInstalledFlag = "UiOverlay.installed";

// Local pixels of the item: origin at its top-left corner, y down, one unit per screen pixel
// along each edge.
engine::UiTransform TransformOf(const engine::UiDrawItem& item, glm::vec2& size) {
    // The corners are read as 0 bottom left, 1 top left and 2 top right.
    const glm::vec2 topLeft = item.corners[1], topRight = item.corners[2], bottomLeft = item.corners[0];
    size = {glm::length(topRight - topLeft), glm::length(bottomLeft - topLeft)};
    engine::UiTransform t;
    t.origin = topLeft;
    // An item with no width or height gets a plain screen axis, which avoids dividing by zero.
    t.axisX = size.x > 0.0f ? (topRight - topLeft) / size.x : glm::vec2(1.0f, 0.0f);
    t.axisY = size.y > 0.0f ? (bottomLeft - topLeft) / size.y : glm::vec2(0.0f, 1.0f);
    return t;
}

engine::UiClip ClipOf(const engine::UiDrawItem& item) {
    engine::UiClip clip;
    clip.enabled = item.clipped;
    clip.rect = {item.clip.x, item.clip.y, item.clip.width, item.clip.height};
    return clip;
}

void Draw(engine::Engine& e, engine::UiDrawList& list) {
    for (const engine::UiDrawItem& item : e.Get<engine::UiSystem>().BuildDrawList()) {
        if (!item.visible || !item.graphic) continue;
        // Without a root canvas, the graphic's lengths count as screen pixels.
        const float scale = item.rootCanvas ? item.rootCanvas->GetScaleFactor() : 1.0f;
        glm::vec2 size;
        const engine::UiTransform transform = TransformOf(item, size);
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            engine::UiQuad q;
            q.transform = transform;
            q.size = size;
            q.color = item.color;
            q.cornerRadius = image->cornerRadius * scale;
            // A plain cast, so both fill enumerations must keep the same numeric values.
            q.fillMethod = static_cast<engine::UiFillMethod>(image->fillMethod);
            q.fillAmount = image->fillAmount;
            q.fillOrigin = image->fillOrigin;
            q.fillClockwise = image->fillClockwise;
            q.clip = ClipOf(item);
            list.AddQuad(q);
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            engine::UiTextRun run;
            run.text = text->text;
            run.fontSize = static_cast<float>(text->fontSize) * scale;
            run.color = item.color;
            run.transform = transform;
            run.size = size;
            // Alignment is numbered in rows of three: 5 gives column 5 % 3 = 2 and row 5 / 3 = 1.
            // Reordering any of the three enumerations breaks this.
            const int a = static_cast<int>(text->alignment);
            run.horizontal = static_cast<engine::HorizontalAlign>(a % 3);
            run.vertical = static_cast<engine::VerticalAlign>(a / 3);
            run.wrap = text->horizontalOverflow == engine::Text::HorizontalOverflow::Wrap;
            run.lineSpacing = text->lineSpacing;
            if (text->outline) {
                // Thin outlines keep at least one pixel: a distance of length 1.4 at scale 0.5
                // would be 0.7, and becomes 1.
                run.outlineWidth = std::max(1.0f, glm::length(text->outlineDistance) * scale);
                run.outlineColor = text->outlineColor;
            }
            run.clip = ClipOf(item);
            list.AddText(std::move(run));
        }
    }
}

}  // namespace

void UiOverlay::Install(engine::Engine& engine) {
    bool& installed = engine.ProcessFlag(kInstalledFlag);
    if (installed) return;
    installed = true;
    // The stored callback keeps this pointer, so the engine must outlive the overlay source.
    engine::Engine* e = &engine;
    engine.Get<engine::RenderSystem>().AddOverlaySource(0, [e](engine::UiDrawList& list) { Draw(*e, list); });
}

}  // namespace bulwark
