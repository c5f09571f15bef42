/*
 * Turns a string into glyph quads and keeps their texture coordinates in step with a font texture
 * that can change at run time. Awake creates the font and mesh that the other methods use without
 * a check, so it must run first. A rebuilt texture invalidates the old coordinates, so the signal
 * leads through DRebuild to a complete new mesh.
 */
#include "game/foundation/CustomFontMeshGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontService.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Utf8Text.h"

namespace bulwark {

const char* const CustomFontMeshGenerator::kSample =
    "Key,Chinese,English; Fort1,一级炮塔,Level 1 fort; Merge,拖动相同的炮塔合成更高级的炮塔,"
    "Drag two equal forts together to merge them; Boss,首领来袭！,The boss is coming!; "
    "Lightning,闪电横扫全场,Lightning sweeps the field; Gold,金币 1,234K,Gold 1,234K";

void CustomFontMeshGenerator::Awake() {
    engine::Engine& e = *engine::Engine::Current();
    auto& fonts = e.Get<engine::FontService>();
    font = fonts.CreateDynamicFontFromOSFont("font2", 16);
    engine::Handle<CustomFontMeshGenerator> self(this);
    // Connected before the first character request, so a texture rebuild caused by that request is
    // noticed too.
    subscription_ = fonts.textureRebuilt.Connect([self](const engine::Font& changed) {
        if (CustomFontMeshGenerator* g = self.Get()) g->OnFontTextureRebuilt(changed);
    });
    font->RequestCharactersInTexture(str);
    mesh = std::make_shared<engine::Mesh>();
    if (auto* filter = GetGameObject()->GetComponent<engine::MeshFilter>()) filter->mesh = mesh;
    if (auto* renderer = GetGameObject()->GetComponent<engine::MeshRenderer>()) {
        auto material = std::make_shared<engine::Material>(font->GetMaterial());
        material->doubleSided = true;
        renderer->SetSharedMaterial(std::move(material));
    }
    RebuildMesh();
}

void CustomFontMeshGenerator::Update() { font->RequestCharactersInTexture(str); }

void CustomFontMeshGenerator::OnDestroy() { subscription_.Reset(); }

void CustomFontMeshGenerator::OnFontTextureRebuilt(const engine::Font& changedFont) {
    // The signal comes from the shared font service, so other fonts are filtered out by address.
    if (&changedFont != font.get()) return;
    StartRoutine(DRebuild(), "DRebuild");
}

engine::Routine CustomFontMeshGenerator::DRebuild() {
    co_await engine::WaitRealtime{0.02f};
    RebuildMesh();
}

void CustomFontMeshGenerator::RebuildMesh() {
    const std::u32string text = engine::Utf8Text::Decode(str);
    engine::MeshData data;
    data.positions.reserve(text.size() * 4);
    data.uvs.reserve(text.size() * 4);
    data.indices.reserve(text.size() * 6);
    glm::vec3 pen(0.0f);
    for (const char32_t c : text) {
        engine::CharacterInfo g;
        if (!font->GetCharacterInfo(c, g)) continue;  // no glyph: no quad, no advance
        // Taken from the vertex count and not from the position in the text, because skipped
        // characters add no vertices: the third drawn glyph starts at 8.
        const auto k = static_cast<std::uint32_t>(data.positions.size());
        data.positions.push_back(pen + glm::vec3(g.minX, g.maxY, 0.0f));  // top left
        data.positions.push_back(pen + glm::vec3(g.maxX, g.maxY, 0.0f));  // top right
        data.positions.push_back(pen + glm::vec3(g.maxX, g.minY, 0.0f));  // bottom right
        data.positions.push_back(pen + glm::vec3(g.minX, g.minY, 0.0f));  // bottom left
        // The coordinates must follow the same corner order as the positions above, or the glyph
        // would appear flipped or twisted.
        data.uvs.push_back(g.uvTopLeft);
        data.uvs.push_back(g.uvTopRight);
        data.uvs.push_back(g.uvBottomRight);
        data.uvs.push_back(g.uvBottomLeft);
        // Two triangles share the diagonal from top left to bottom right: k = 4 gives 4, 5, 6 and
        // 4, 6, 7.
        for (const std::uint32_t i : {k, k + 1, k + 2, k, k + 2, k + 3}) data.indices.push_back(i);
        // The advance, not the quad's width, sets the spacing: after an advance of 9 from pen 0, a
        // glyph with minX 1 starts at x = 10.
        pen.x += g.advance;
    }
    data.normals.assign(data.positions.size(), glm::vec3(0.0f, 0.0f, -1.0f));
    data.colors.assign(data.positions.size(), glm::vec4(1.0f));
    mesh->SetData(std::move(data));
}

}  // namespace bulwark
