#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

/// Object templates by resource path ("UI/UIPage/ItemList"): builder functions that make a
/// fresh object tree. Instantiating runs the builder inside a build, so the copy is awake
/// (and, if active, enabled) when the call returns.
class Templates {
public:
    /// Builds the template's root in `scene` (children under it) and returns the root.
    using Builder = std::function<GameObject*(Scene& scene)>;

    void Register(const std::string& path, Builder builder);
    [[nodiscard]] bool Has(const std::string& path) const { return builders_.count(path) != 0; }

    /// A new copy named "<root name>(Clone)" under `parent` (world pose given), in the
    /// parent's scene or the active scene. Null (and a log line) for an unknown path.
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace engine
