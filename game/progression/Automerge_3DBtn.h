#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The auto-merge button on the board (an object with a collider): a press opens the
/// auto-merge pop, unless a counting pop is open or another hint runs; a press during the
/// auto-merge hint ends the hint.
class Automerge_3DBtn : public engine::Behaviour {
public:
    void OnPointerDown(const engine::PointerEvent&) override;
    /// True when a press would be ignored now.
    [[nodiscard]] static bool IsBlocked();
};

}  // namespace bulwark
