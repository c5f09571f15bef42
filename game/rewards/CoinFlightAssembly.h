#pragma once

namespace bulwark {

struct SceneContext;

/// "Canvas/GetCoinPop", the coin flight that pays the sunflower's piles and the envelope's
/// reward into the gold counter.
void AssembleCoinFlight(SceneContext& context);

}  // namespace bulwark
