/*
 * Makes three parentless objects with one component each; the scene assembly later finds
 * "Progress" by its object name, so that string must stay.
 */
#include "game/scenes/ProgressionAssembly.h"

#include "engine/core/Scene.h"
#include "game/progression/League.h"
#include "game/progression/Progress.h"
#include "game/progression/SelectBuffPop.h"

namespace bulwark::scenes {

void AssembleProgression(engine::Scene& scene) {
    scene.CreateGameObject("SelectBuffPop")->AddComponent<SelectBuffPop>();
    scene.CreateGameObject("League")->AddComponent<League>();
    scene.CreateGameObject("Progress")->AddComponent<Progress>();
}

}  // namespace bulwark::scenes
