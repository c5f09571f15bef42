#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/render/DynamicFont.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace bulwark {

/// A text drawn as a flat mesh on one line, one textured quad per character, from the
/// operating system's font "font2" at 16 pixels (the game's own font stands for it). Asks
/// the font for its characters every frame, and rebuilds the mesh 0.02 s (real time) after
/// its own font's texture was rebuilt, never otherwise. A character the font has no glyph
/// for (a line break among them) draws no quad and does not move the pen.
///
/// Needs a MeshFilter and a MeshRenderer on its object. Mesh units are font pixels, x to
/// the right and y up from the baseline.
class CustomFontMeshGenerator : public engine::Behaviour {
public:
    /// Our own sample: a few lines of the game's texts in Chinese and English.
    static const char* const kSample;

    std::string str = kSample;
    std::shared_ptr<engine::DynamicFont> font;
    std::shared_ptr<engine::Mesh> mesh;

    /// Fills the mesh from `str` with the glyphs as the font's texture holds them now.
    void RebuildMesh();
    void OnFontTextureRebuilt(const engine::Font& changedFont);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DRebuild();
    engine::Subscription subscription_;
};

}  // namespace bulwark
