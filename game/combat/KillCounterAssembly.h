#pragma once

namespace bulwark {

struct SceneContext;

/// "Canvas/ZombieDeadCountTips", the kill counter with the chests' red dot, placed before the
/// board's pops on the canvas (they cover it).
void AssembleKillCounter(SceneContext& context);

}  // namespace bulwark
