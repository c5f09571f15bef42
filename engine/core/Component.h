#pragma once
#include "engine/core/Object.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Something attached to a game object. The object owns it; it lives until it or its
/// object is destroyed (at the end of the frame that asked for it).
///
/// Lifecycle guarantees: `Awake` runs once, when the object is first active in the hierarchy
/// (inside the `AddComponent`, `Instantiate` or scene-build call that made it so; fields set
/// by a builder are already in place). `OnDestroy` runs once, before the memory goes, while
/// the object and its other components still exist.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    [[nodiscard]] GameObject* GetGameObject() const noexcept { return gameObject_; }
    [[nodiscard]] Transform* GetTransform() const noexcept;
    [[nodiscard]] bool IsAwake() const noexcept { return awoken_; }

    virtual void Awake() {}
    virtual void OnDestroy() {}
    /// Adds what a test or script should see of this component to `out` ("print object").
    virtual void Describe(nlohmann::json& out) const {}

private:
    friend class GameObject;
    friend class Engine;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    const void* exactType_ = nullptr;  ///< GameObject::TypeKey of the type it was added as
    bool awoken_ = false;
    bool destroyed_ = false;  ///< destroy requested (takes effect at the end of the frame)
};

/// A component with per-frame hooks, an enabled flag, routines and delayed calls.
///
/// While enabled and its object is active, `Update` and `LateUpdate` run every frame in the
/// order behaviours were last enabled; `Start` runs once before the first `Update` (in the
/// frame after the one it was enabled in). Routines stop when it is disabled, deactivated or
/// destroyed; delayed calls (`Invoke`) go on while it is inactive and stop when it is destroyed.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);

    [[nodiscard]] bool IsEnabled() const noexcept { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return live_; }

    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Pointer hooks, raised by the input routing on the object that was pressed (UI first,
    // then scene colliders). Enter and exit follow the pointer over UI elements.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    /// Whether this behaviour's class overrides the hook (found when it was added).
    [[nodiscard]] bool OverridesPointerHook(PointerHook hook) const noexcept {
        return (pointerHooks_ & static_cast<std::uint8_t>(hook)) != 0;
    }

    // Physics hooks.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

    /// A key-frame event of an animation playing on this object ("Fire", "Dead").
    virtual void OnAnimationEvent(std::string_view eventName) {}

    // Renderer visibility.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    /// Runs `routine` until its first wait and then once a frame; `name` lets StopRoutine find it.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    /// Calls `fn` after `delaySeconds` of game time; cancelled by name.
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    /// Calls `fn` after `delaySeconds` and then every `intervalSeconds` of game time.
    void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view name) const;
    [[nodiscard]] bool IsInvoking() const;

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool live_ = false;       ///< enabled, awake and active in the hierarchy
    bool started_ = false;
    bool wantsUpdate_ = false;
    bool wantsLateUpdate_ = false;
    std::uint8_t pointerHooks_ = 0;  ///< PointerHook bits this class overrides
    int updateIndex_ = -1;
    int lateUpdateIndex_ = -1;
};

}  // namespace engine
