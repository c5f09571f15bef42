#pragma once
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A set of game objects that live and die together. The scene owns its objects: every
/// object is owned by the scene of its root, so a whole hierarchy lives in one scene. Roots
/// are kept in creation order (the order managers were created in, which fixes update order).
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& GetName() const noexcept { return name_; }

    /// Creates an active object, as a root of this scene or under `parent`; an object made
    /// under a parent belongs to the parent's scene, whichever scene that is.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    /// The roots in the order they became roots.
    [[nodiscard]] const std::vector<GameObject*>& GetRoots() const;
    [[nodiscard]] std::size_t GetObjectCount() const noexcept { return objects_.size(); }

    /// Finds by name or path from a root name ("Canvas/BottomBar"); active objects only
    /// unless `includeInactive`.
    [[nodiscard]] GameObject* Find(std::string_view path, bool includeInactive = false) const;
    /// Finds by name anywhere in the hierarchy, depth first in root order.
    [[nodiscard]] GameObject* FindAnywhere(std::string_view name, bool includeInactive = false) const;
    void FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// Visits every object (depth first, roots in order, children in order).
    void ForEach(const std::function<void(GameObject&)>& fn) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void CompactRoots() const;
    [[nodiscard]] int GetRootIndex(const GameObject& go) const;
    std::unique_ptr<GameObject> Release(GameObject* go);
    void Adopt(std::unique_ptr<GameObject> go);
    /// Moves `top` and everything below it into `to` (the scene of its new root).
    static void MoveSubtree(GameObject& top, Scene& to);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  ///< any order; each knows its index
    // Removed roots leave a null hole, so a removal costs nothing and the order of the rest
    // stays; holes are squeezed out once they are many, or when the list is read.
    mutable std::vector<GameObject*> roots_;
    mutable std::size_t rootHoles_ = 0;
};

}  // namespace engine
