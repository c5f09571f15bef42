#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace bulwark::scenes {

/// The field of the main scene: the wave generator with its spawn anchors, the barrier, the
/// lightning sweep, the manual aim, and the boss challenge's lose pop and banner under
/// `canvas`. Its geometry and pace are `FieldLayout`'s.
void AssembleCombat(engine::Scene& scene, engine::GameObject* canvas);

/// The quick buy's parts around the board's `ShootShop3D`: the buy and shop buttons, the
/// price label, the level-up offer, the upgrade panel, the shop page and the free-coin pop.
/// Call it after the board is assembled.
void AssembleQuickBuy(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace bulwark::scenes
