#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Settings for a whole UI subtree, combined with the groups above it (while enabled):
/// alphas multiply, and any group that is not interactable or does not block raycasts
/// switches that off below it. `ignoreParentGroups` starts afresh from this group.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;           ///< multiplies the alpha of every graphic below
    bool interactable = true;     ///< false: the selectables below do not react
    bool blocksRaycasts = true;   ///< false: the graphics below take no input (it passes through)
    bool ignoreParentGroups = false;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
