/*
 * Keeps builder functions by path and runs them to make object trees. The overload with a pose
 * opens a BuildScope of its own and calls the plain one inside it, so the scopes nest and the pose
 * is set before the outer one ends.
 */
#include "engine/resources/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Registering a path again replaces its builder. Paths are compared exactly as given, with no
// normalisation.
void Templates::Register(const std::string& path, Builder builder) { builders_[path] = std::move(builder); }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto it = builders_.find(path);
    Engine* engine = Engine::Current();
    if (it == builders_.end() || !engine) {
        LogLine(LogLevel::Warning) << "template not found: \"" << path << "\"";
        return nullptr;
    }
    // The parent's scene wins over the active one; the persistent scene is the fallback when that
    // gives none.
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : engine->GetScenes().GetActiveScene();
    if (!scene) scene = &engine->GetScenes().GetPersistentScene();
    GameObject* root = nullptr;
    {
        BuildScope build(*engine);
        root = it->second(*scene);
        if (root) {
            // Name and parent are set while the scope is open, like the tree itself. A builder may
            // return null, which is passed on to the caller.
            root->SetName(root->GetName() + "(Clone)");
            if (parent) root->GetTransform()->SetParent(parent, false);
        }
    }
    return root;
}

GameObject* Templates::Instantiate(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
    auto it = builders_.find(path);
    Engine* engine = Engine::Current();
    // The plain overload logs the failure and returns null; going on would dereference a null
    // `engine` below.
    if (it == builders_.end() || !engine) return Instantiate(path, parent);
    GameObject* root = nullptr;
    {
        // Place it before it wakes, so Awake sees its pose.
        BuildScope build(*engine);
        root = Instantiate(path, parent);
        if (root) {
            root->GetTransform()->SetPosition(position);
            root->GetTransform()->SetRotation(rotation);
        }
    }
    return root;
}

}  // namespace engine
