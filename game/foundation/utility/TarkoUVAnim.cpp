/*
 * Advances a material's texture offset by speed times frame time and writes it back each update,
 * keeping the offset it found to restore on destruction. The component switches itself off when it
 * has no renderer or no textured material.
 */
#include "game/foundation/utility/TarkoUVAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace bulwark {

// Moves by one unit per call: with a maximum of 1, 1.2 becomes 0.2, but 2.5 becomes 1.5 and needs
// another call.
float TarkoUVAnim::GetOffset(float offset, float min, float max) {
    if (offset > max) return offset - 1.0f;
    if (offset < min) return offset + 1.0f;
    return offset;
}

void TarkoUVAnim::Start() {
    auto* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    if (!renderer) {
        SetEnabled(false);
        return;
    }
    if (!animMaterial) SetMaterial(renderer->GetSharedMaterialPointer());
}

void TarkoUVAnim::SetMaterial(std::shared_ptr<engine::Material> material) {
    animMaterial = std::move(material);
    if (!Usable()) {
        SetEnabled(false);
        return;
    }
    defOffset = currOffset = animMaterial->textureOffset;
}

void TarkoUVAnim::Update() {
    if (!Usable()) {
        SetEnabled(false);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // An axis without speed is left out of the wrapping as well, so its offset may lie outside the
    // range.
    if (offsetSpeed.x != 0.0f) currOffset.x = GetOffset(currOffset.x + offsetSpeed.x * dt, offsetMin.x, offsetMax.x);
    if (offsetSpeed.y != 0.0f) currOffset.y = GetOffset(currOffset.y + offsetSpeed.y * dt, offsetMin.y, offsetMax.y);
    animMaterial->textureOffset = currOffset;
}

void TarkoUVAnim::OnDestroy() {
    if (Usable()) animMaterial->textureOffset = defOffset;
}

}  // namespace bulwark
