#pragma once

namespace bulwark {

struct SceneContext;

// The foundation's reward presentation and the second ad component, in steps of their own
// (game/scenes/Scenes.cpp lists them).

/// "TTADManager" (the offers' rewarded videos) and the service stubs "AdjustManager",
/// "AdMobManager", "FacebookManager" and "FaceBookGetLog".
void AssembleAdOffers(SceneContext& context);

/// "Canvas/RadomCoinPop" (the sunflower pile's offer), the five-fold banner "Canvas/5XAmia",
/// the coin rain "Canvas/GoldDown" and "RewardShows", which decides when they show; leaves
/// the pop and the shows in the context.
void AssembleRewardShows(SceneContext& context);

}  // namespace bulwark
