#pragma once

namespace bulwark {

struct SceneContext;

/// The milestone chests' pages: the milestone page "Canvas/BoxawardPage" (`Boxaward`), opened
/// by a tap on the kill counter, and over it the claim page "Canvas/GetBoxAward" with its
/// chest slots and box models; the reward list pop's templates; the reward pictures.
void AssembleMilestones(SceneContext& context);

}  // namespace bulwark
