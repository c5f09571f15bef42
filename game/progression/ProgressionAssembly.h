#pragma once

namespace bulwark {

struct SceneContext;

// The league progression's assembly unit: its objects of the main scene
// (game/scenes/Scenes.cpp lists the steps).

/// The buff values "SelectBuffPop", the league "League" and the progress bar "Progress". The
/// league's start opens the main mode (the progress bar, the tutorial's check, the first
/// wave), so it comes after the foundation and before the board.
void AssembleProgression(SceneContext& context);

/// The boss challenge's screens "Canvas/BossChallenge", placed just before the board's
/// `context.shopPage` (the board's pops cover it while they are open): the lose pop
/// "gameFaildPop", the banner "enemyCommingPop", the retry button "challengeBtn" with its
/// countdown, the boss warning "warningImg", and the boss's health bar "BossHp" in the field.
/// After the field: its sounds must be in the library.
void AssembleChallengeScreens(SceneContext& context);

}  // namespace bulwark
