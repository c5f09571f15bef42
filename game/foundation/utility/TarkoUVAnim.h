#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <glm/vec2.hpp>

#include <memory>

namespace bulwark {

/// Scrolls the main texture of a material (the renderer's shared one unless set), so every
/// object drawing with it scrolls: `offsetSpeed` a second in game time, wrapped by 1 when it
/// leaves [offsetMin, offsetMax]; the first offset is put back when the component goes.
class TarkoUVAnim : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> animMaterial;
    glm::vec2 offsetSpeed{1.0f, 1.0f};
    glm::vec2 offsetMin{-1.0f, -1.0f};
    glm::vec2 offsetMax{1.0f, 1.0f};
    glm::vec2 defOffset{0.0f};
    glm::vec2 currOffset{0.0f};

    void SetMaterial(std::shared_ptr<engine::Material> material);
    /// offset - 1 above max, offset + 1 below min, else offset.
    [[nodiscard]] static float GetOffset(float offset, float min, float max);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool Usable() const { return animMaterial && animMaterial->texture != 0; }
};

}  // namespace bulwark
