#pragma once

namespace bulwark {

struct SceneContext;

/// The sunflower's income around "SunFlower" (from the context): its model with the "Idle"
/// clip, the launch point "start", the landing spot "coinDrapPos" by the quick-buy button,
/// the pile's total "coinText", the glow "FivePs", the upgrade effect, the coins' holder and
/// the coin template "SunFlowerCoin"; it wires the random-coin pop and the quick-buy button.
void AssembleSunFlowerIncome(SceneContext& context);

}  // namespace bulwark
