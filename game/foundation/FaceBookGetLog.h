#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The social network's fort-unlock event, written to the debug log only.
class FaceBookGetLog : public engine::Behaviour {
public:
    /// The scene's instance; null outside the main scene.
    [[nodiscard]] static FaceBookGetLog* Instance();

    void Awake() override;

    /// Writes "UnlockFort" followed by `level` to the debug log (the two-dimensional board's
    /// merges report the level they reach).
    void LogUnlockFort(int level);
};

}  // namespace bulwark
