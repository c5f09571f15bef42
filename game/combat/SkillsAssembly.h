#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace bulwark::scenes {

/// The player's skills on the main screen: the pepper bomb button with its templates (bomb,
/// marker, blast), the ground the bomb is dragged over, the pepper on its crate
/// ("Environment/Pepper" with its upgrade effect), the pepper upgrade page and its button,
/// and the manual aim area with its band points. Call it after the combat field, which
/// places the boss challenge's screens these controls lie under.
void AssembleSkills(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace bulwark::scenes
