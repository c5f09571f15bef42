#pragma once

namespace engine {
class Scene;
}

namespace bulwark::scenes {

/// The league progression's objects of the main scene that the field relies on: the buff
/// values, the league and the progress bar. The league's start opens the main mode (the
/// progress bar, the tutorial's check, the first wave), so it comes after the foundation and
/// before the board.
void AssembleProgression(engine::Scene& scene);

}  // namespace bulwark::scenes
