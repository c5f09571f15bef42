#pragma once

namespace bulwark {

struct SceneContext;

// The rewards' assembly unit: its objects of the main scene (game/scenes/Scenes.cpp lists
// the steps).

/// The free-coin pop "Canvas/envelopeRewardPop" (an `envelopeRewardPop`: watch a video or
/// close), switched off; it leaves the pop in `context.freeCoinPop` for the quick buy.
void AssembleEnvelopePop(SceneContext& context);

/// "Canvas/EnvelopePanel", the envelope's clock, with the drifting envelope and the
/// accelerate panel (placed before the shop page, both hidden), and the rating prompt
/// "Canvas/ToCommentPop" over the pages (hidden); takes the free-coin pop and the side menu.
void AssembleEnvelope(SceneContext& context);

/// The piggy bank "PiggyGold", where the screen clear pays what the bricks were worth.
void AssemblePiggyGold(SceneContext& context);

/// The piggy bank's gauge with its button on the main screen ("Canvas/piggyBank", among the
/// main buttons) and its pop "Canvas/piggyPop" (the panel "scalePop" with the free and video
/// claims), bound to "PiggyGold".
void AssemblePiggyBank(SceneContext& context);

/// "OfflineReward", the clock between two visits (the moment of leaving and the time away).
void AssembleOfflineReward(SceneContext& context);

}  // namespace bulwark
