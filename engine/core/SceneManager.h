#pragma once
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;
class Engine;

/// A background scene load. `progress` climbs to 0.9 while the scene "loads" and holds
/// there until `allowSceneActivation` is true; the switch then happens at the end of a
/// frame, after which `progress` is 1 and `isDone` is true.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// Scenes by name: registered builders, the active scene, loads and reloads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(const std::string& name, Builder builder);
    [[nodiscard]] bool Has(const std::string& name) const { return builders_.count(name) != 0; }

    /// Switches to `name` at the end of the current frame (or at once outside a frame).
    void LoadScene(const std::string& name);
    /// Starts a background load; see AsyncOperation. Returns null for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void ReloadActiveScene();
    /// Reloads the active scene at the end of the current (or, outside a frame, the next)
    /// frame and runs `betweenUnloadAndLoad` after the old scene's objects
    /// are gone and before the new one is built (a save wipe runs there, so nothing of the old
    /// scene can write into the fresh store and the new scene reads only defaults).
    void ReloadActiveScene(std::function<void()> betweenUnloadAndLoad);

    [[nodiscard]] Scene* GetActiveScene() const noexcept { return active_.get(); }
    /// The scene of objects that survive scene changes.
    [[nodiscard]] Scene& GetPersistentScene() noexcept { return *persistent_; }

    /// Real seconds a background load takes to reach 0.9.
    void SetLoadSeconds(double seconds) noexcept { loadSeconds_ = seconds; }

    // Engine hooks.
    void Init();
    void AdvanceLoads(double realDelta);
    void ApplyPendingSwitch();
    void UnloadAll();

private:
    void Switch(std::string name);

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pending_;
    std::function<void()> betweenUnloadAndLoad_;
    struct Load {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        double elapsed = 0.0;
    };
    std::unique_ptr<Load> load_;
    double loadSeconds_ = 0.6;
};

}  // namespace engine
