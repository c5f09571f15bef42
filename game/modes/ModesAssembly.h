#pragma once

namespace bulwark {

struct SceneContext;

// The modes' assembly unit: its objects of the main scene (game/scenes/Scenes.cpp lists the
// steps).

/// "Canvas/Battle" (the IO battle's controller, with the battle entry "battle/battleBtn" and its
/// achievement red dot "sp"; a bare "Battle" without a canvas) and the October holiday's
/// UI "Canvas/GuoQing" (placed before the shop page): the button "guoqing", the counter
/// "starNumber" and the result pop "pop" with "popNumber" and "closeBtn".
void AssembleModes(SceneContext& context);

}  // namespace bulwark
