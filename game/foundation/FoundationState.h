#pragma once
#include "engine/core/Subsystem.h"
#include "game/foundation/MultiHaptic.h"

#include <set>
#include <string>

namespace bulwark {

/// The foundation's per-process values (static fields of the original design), kept in the
/// engine so that a fresh engine starts as a fresh process would.
struct FoundationState : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 100;
    int popCount = 0;               ///< open counting pops (`Gold::PopCount`)
    MultiHaptic::Counts haptics;    ///< vibration hooks called
    std::set<std::string, std::less<>> reportedKeys;  ///< keys already logged as unknown or mistyped
};

}  // namespace bulwark
