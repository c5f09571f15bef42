#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

/// One address per component type, for exact-type lookups of components.
template <typename T>
const void* ComponentTypeKey() noexcept {
    static const char key = 0;
    return &key;
}

/// A scene object: a name, a tag, a layer, a transform, components and an active flag.
/// Its scene owns it; create one with `Scene::CreateGameObject` and end it with
/// `Engine::Destroy`, which takes effect at the end of the frame.
class GameObject final : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& GetName() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& GetTag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }
    [[nodiscard]] int GetLayer() const noexcept { return layer_; }
    void SetLayer(int layer) noexcept { layer_ = layer; }

    [[nodiscard]] Transform* GetTransform() noexcept { return &transform_; }
    [[nodiscard]] const Transform* GetTransform() const noexcept { return &transform_; }
    [[nodiscard]] Scene* GetScene() const noexcept { return scene_; }

    [[nodiscard]] bool IsActiveSelf() const noexcept { return activeSelf_; }
    [[nodiscard]] bool IsActiveInHierarchy() const noexcept { return activeInHierarchy_; }
    /// Activates or deactivates; components hear OnEnable/OnDisable (and Awake the first time).
    void SetActive(bool active);
    /// True once Destroy was asked for this object or an ancestor.
    [[nodiscard]] bool IsDestroyed() const noexcept { return destroyed_; }

    /// Adds a component constructed from `args`. Outside a build it is awake and enabled at
    /// once (if the object is active); inside `Scene` building or `Instantiate` that waits
    /// until the build is done, so fields set by the builder are seen by `Awake`.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        if constexpr (std::is_copy_constructible_v<T>)
            SetCloner(*c, [](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            });
        if constexpr (std::is_base_of_v<Behaviour, T>)
            SetWants(*c, !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>,
                     !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>);
        if constexpr (std::is_base_of_v<Behaviour, T>) SetPointerHooks(*c, PointerHooksOf<T>());
        SetExactType(*c, ComponentTypeKey<T>());
        Attach(std::move(owned));
        return c;
    }

    /// The first component of type T (or derived), null when there is none. Destroyed
    /// components are skipped.
    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from T: a component is one exactly when it was added as one,
            // which a pointer comparison tells (lookups of forts and zombies sit on hot paths).
            for (auto& c : components_)
                if (!c->destroyed_ && c->exactType_ == ComponentTypeKey<T>()) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object and then its descendants, depth first.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.GetChildren())
            if (auto* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->GetParent())
            if (auto* c = t->GetGameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& GetAllComponents() const noexcept {
        return components_;
    }

    /// A root's position among its scene's roots (for sibling order of roots); 0 for others.
    [[nodiscard]] int GetRootIndex() const;

    static constexpr std::size_t kNotRoot = static_cast<std::size_t>(-1);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.GetChildren())
            child->GetGameObject()->CollectInChildren<T>(out, includeInactive);
    }
    static void SetCloner(Component& c, Component::Cloner cloner) { c.cloner_ = cloner; }
    static void SetExactType(Component& c, const void* key) { c.exactType_ = key; }
    static void SetWants(Component& c, bool update, bool lateUpdate);
    static void SetPointerHooks(Component& c, std::uint8_t hooks);
    template <typename T>
    static constexpr std::uint8_t PointerHooksOf() {
        using Hook = void (Behaviour::*)(const PointerEvent&);
        constexpr auto bit = [](bool overridden, PointerHook h) {
            return overridden ? static_cast<std::uint8_t>(h) : std::uint8_t{0};
        };
        return bit(!std::is_same_v<decltype(&T::OnPointerDown), Hook>, PointerHook::Down) |
               bit(!std::is_same_v<decltype(&T::OnPointerUp), Hook>, PointerHook::Up) |
               bit(!std::is_same_v<decltype(&T::OnPointerClick), Hook>, PointerHook::Click) |
               bit(!std::is_same_v<decltype(&T::OnDrag), Hook>, PointerHook::Drag) |
               bit(!std::is_same_v<decltype(&T::OnPointerEnter), Hook>, PointerHook::Enter) |
               bit(!std::is_same_v<decltype(&T::OnPointerExit), Hook>, PointerHook::Exit);
    }
    void Attach(std::unique_ptr<Component> component);
    void HandleParentChanged();
    void RefreshActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::size_t sceneIndex_ = 0;         ///< position in the owning scene's storage
    std::size_t rootIndex_ = kNotRoot;  ///< position in the scene's roots, holes included
};

}  // namespace engine
