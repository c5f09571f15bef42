#pragma once

namespace bulwark {

struct SceneContext;

/// The star shop page over the screen, its button on the store page, and the star-gift panel
/// that the diamond counter opens; both hold the day's star gift.
void AssembleStarShop(SceneContext& context);

}  // namespace bulwark
