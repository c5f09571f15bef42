#pragma once

namespace engine {
class Templates;
}

namespace bulwark {

class Plantform3D;
struct SceneContext;

/// The board's pops and the locked bases' scene objects, which the board's assembly steps
/// put into the main scene.
namespace board_pops {

/// Registers the new-fort pop's template (`MergePop::kTemplate`).
/// The full-board alarm's template (a red plate over every slot).
inline constexpr const char* kFullAlarmTemplate = "Board/FullAlarm";

void RegisterTemplates(engine::Templates& templates);

/// The lock keeper "JiesuoDizuo" with the locked bases' effects, backdrops, rings and bobbing
/// markers; left in the context. Made before anything can buy.
void AssembleLockedBases(SceneContext& context, Plantform3D& board);

/// The unlock pop "Canvas/JiesuoPop" (switched off), given to the keeper.
void AssembleUnlockPop(SceneContext& context);

}  // namespace board_pops

}  // namespace bulwark
