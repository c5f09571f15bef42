/*
 * Lays out a label standing in the 3-D world and keeps it registered with the UI renderer while it
 * is enabled. The layout is broken in font pixels without wrapping, then scaled to local units and
 * shifted so that the anchor point lands on the object's origin.
 */
#include "engine/ui/TextMesh.h"

#include "engine/core/Engine.h"
#include "engine/ui/MonospaceTextMeasurer.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace engine {

TextBlock TextMesh::ComputeLayout() const {
    static MonospaceTextMeasurer outsideAnEngine;
    Engine* e = Engine::Current();
    UiTextMeasurer& m = e ? e->Get<UiSystem>().GetTextMeasurer() : outsideAnEngine;
    TextBlock block;
    block.Break(text, std::max(1, fontSize), font, 0.0f, lineSpacing, m);

    const float k = GetUnitsPerPixel();
    const glm::vec2 size = block.size * k;
    // The block's top-left corner relative to the origin, by the anchor.
    const float left = -size.x * 0.5f * static_cast<float>(HorizontalIndex(anchor));
    // With y up, a block 4 units high has its top at 0 for an upper anchor, 2 for middle and 4 for
    // lower.
    const float top = size.y * 0.5f * static_cast<float>(VerticalIndex(anchor));
    for (auto& line : block.lines) {
        const float w = line.width * k;
        float x = left;
        if (alignment == Alignment::Center) x = left + (size.x - w) * 0.5f;
        if (alignment == Alignment::Right) x = left + size.x - w;
        line.position = {x, top + line.position.y * k};
        line.width = w;
    }
    // The font size alone stays in font pixels; the other measures leave here in local units.
    block.lineHeight *= k;
    block.lineStep *= k;
    block.size = size;
    return block;
}

// The UI renderer draws the enabled 3-D texts into every camera's view.
void TextMesh::OnEnable() { Engine::Current()->Get<UiRenderer>().AddTextMesh(this); }

void TextMesh::OnDisable() {
    // The lookup may give null, in which case there is no list to leave.
    if (auto* r = Engine::Current()->Find<UiRenderer>()) r->RemoveTextMesh(this);
}

void TextMesh::Describe(nlohmann::json& out) const { out["text"] = text; }

}  // namespace engine
