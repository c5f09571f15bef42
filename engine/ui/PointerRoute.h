#pragma once
#include <glm/glm.hpp>

namespace engine {

class Engine;
class GameDriver;
class GameObject;

/// Makes the driver's taps and drags go through the real input routing: a tap on an object
/// presses the screen at the object's place (the centre of a UI element's rect, or a scene
/// object's position through the main camera) and releases there a frame later, so an open
/// pop, a mask or a blocker takes it exactly as it would take a finger. A tap on an object
/// that is inactive or off camera presses nothing and reports false.
void InstallPointerRoute(GameDriver& driver, Engine& engine);
/// The same for the running engine.
void InstallPointerRoute(GameDriver& driver);

/// Where a finger would press `go`: a UI element's rect centre, else the screen point of
/// its position through the main camera. False when it is inactive, has no place on the
/// screen, or lies behind the camera.
bool TryGetPressPoint(GameObject& go, glm::vec2& screen);

}  // namespace engine
