#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The marker of the field's defended line: how close the nearest brick has come to it.
/// Its own z is the reference line.
class BrickMesh : public engine::Behaviour {
public:
    /// The scene's marker; null outside the main scene.
    [[nodiscard]] static BrickMesh* Instance();

    void Awake() override;

    /// The smallest (own z - brick z) over the active objects tagged "Brick"; 0 when there
    /// is none. Negative once a brick has passed the marker.
    [[nodiscard]] float GetNearestDistance() const;
};

}  // namespace bulwark
