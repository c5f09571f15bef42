#pragma once

namespace bulwark {

struct SceneContext;

/// The settings page (with the gift-code panel) and the store page (with the diamond
/// exchange) on the canvas, and the scene's small holders of pictures and bars.
void AssembleScreenPages(SceneContext& context);
/// The camera's screen fitting, its shake and depth scroller (off in this scene), the two
/// camera anchors and the desktop's banner strip.
void AssembleAdaptation(SceneContext& context);

}  // namespace bulwark
