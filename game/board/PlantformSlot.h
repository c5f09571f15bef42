#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Marks a slot object of the board with its index, so a script or a test reading the
/// slot sees what stands on it.
class PlantformSlot : public engine::Component {
public:
    int index = 0;

    /// Adds the slot's index, its state and the level and name of its occupant.
    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark
