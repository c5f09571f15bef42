#pragma once

namespace engine {
class GameDriver;
}

namespace bulwark {

/// Routes a driver's taps and drags the way a finger would act on the 3-D scene: a press at
/// the screen point of the named object goes to the nearest collider under it (the object
/// itself when no collider is there), a drag moves the pointer over the frames to the
/// target's screen point, and the release happens where the pointer ends.
class ScenePointerRoute {
public:
    /// Installs the route on `driver`.
    static void Install(engine::GameDriver& driver);
};

}  // namespace bulwark
