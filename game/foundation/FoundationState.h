#pragma once
#include "engine/core/Subsystem.h"
#include "game/foundation/MultiHaptic.h"

namespace bulwark {

/// The foundation's per-process values (static fields of the original design), kept in the
/// engine so that a fresh engine starts as a fresh process would.
struct FoundationState : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 100;
    int popCount = 0;               ///< open counting pops (`Gold::PopCount`)
    MultiHaptic::Counts haptics;    ///< vibration hooks called
};

}  // namespace bulwark
