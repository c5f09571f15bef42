#pragma once

namespace bulwark {

struct SceneContext;

/// The lightning refill pop "Canvas/ShanDianSkillPop" (handed to the side menu) and the boost
/// pops "Canvas/AutoMergePop", "Canvas/AccelerateMergePop" and "Canvas/SpeedUpPop" (the quick
/// buy's `speedUpPop`), over the main screen and the shop page.
void AssembleBoostPops(SceneContext& context);

}  // namespace bulwark
