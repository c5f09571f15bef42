#pragma once

namespace engine {

class Scene;

/// A part of the runtime with hooks in the frame (input, tweens, physics, ...). Created on
/// first use through `Engine::Get<T>()`, destroyed with the engine in reverse order of
/// creation; hooks run in creation order within their phase.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void OnInput() {}
    virtual void OnTweens() {}
    virtual void OnPhysics() {}
    virtual void OnEndFrame() {}
    /// The scene is about to lose all its objects.
    virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace engine
