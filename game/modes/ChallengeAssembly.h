#pragma once

namespace bulwark {

struct SceneContext;

// The challenge mode's and the UFO's assembly unit: their objects of the main scene and the
// challenge scene "Challenge3D" (game/scenes/Scenes.cpp lists the steps).

/// Main scene: "LevelMode" and the challenge entry "Canvas/ChallengeEntry" (placed before the
/// shop page; it hides itself below fort level 10): the button "challengeBtn" with its badge
/// "tip", the bonus button "bonusBtn" and the bonus pop ("mask", "challenge" with "slider",
/// "curX", "nextX", "closeBtn").
void AssembleChallengeEntry(SceneContext& context);

/// Main scene: the UFO "UFO" (collider, model "UFO/model" with the visibility watcher, the
/// pulsing "UFO/glow") and its offer pop "Canvas/EventPop" ("package", "earnings", "back",
/// the video, free and diamond buttons), switched off.
void AssembleUfo(SceneContext& context);

/// Challenge scene: its camera "Main Camera" (the level select's and the levels' view).
void AssembleChallengeCamera(SceneContext& context);

/// Challenge scene: the templates of the levels, cells, fort models and pops; "ScrollView3D",
/// "Targeting", "BallParent", "BrickMesh", "Alarm", the platform "plantform" with the
/// controller "plantform/Challenge" and its cells "cell1".."cell50", the labels on the camera
/// ("retry", "passText", "starText"), and on the canvas "ChallengeSlider", "aimArea",
/// "homeBtn", "Alarm_Challenge" and the level mask "mask".
void AssembleChallengeScene(SceneContext& context);

/// Registers the challenge scene's templates (levels "Challenge/level1".."50", the cell, the
/// fort models and the three pops); the scene step does it, tests may call it alone.
void RegisterChallengeTemplates();

}  // namespace bulwark
