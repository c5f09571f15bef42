#pragma once

namespace engine {
class Templates;
}

namespace bulwark {

struct SceneContext;

// The flat board's assembly unit: its objects of the screen-space scene "FlatBoard".

/// Registers the flat forts "FlatBoard/fort1".."FlatBoard/fort50" (each a screen picture of
/// the level's fort icon named "fort" + level, with "RealTank" holding the flat weapon) and
/// the flat ball "FlatBoard/Ball".
void RegisterFlatBoardTemplates(engine::Templates& templates);

/// On the canvas: the field with "BallParent", the board "Plantform" with "plantform0".."plantform14"
/// (parking 0 to 9 in two rows, shooting 10 to 14 above them), the trash can "trashcan",
/// "FortGenerate", "FortReset", the quick buy "ShootShop" with "buy" ("price", "tank",
/// "Gold") and "shopBtn", the shop page, the sell pop and the level-up offer. After the
/// foundation: the board reads the fort tables.
void AssembleFlatBoard(SceneContext& context);

}  // namespace bulwark
