#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace bulwark {

/// Creates its one template once per process, at its own pose, to live across every scene
/// change. It registers no instance.
class TimerCreater : public engine::Behaviour {
public:
    /// True once the object was made in this process.
    [[nodiscard]] static bool IsHaveUsed();

    std::string CloneTemp;                     ///< template path
    engine::Handle<engine::GameObject> clone;  ///< the created object

    void Awake() override;
};

}  // namespace bulwark
