/*
 * Switches between scenes built by registered functions, with one active scene beside a persistent
 * one. Requests made within a frame only store a name in `pending_`; `ApplyPendingSwitch` takes
 * it, and `Switch` tears down the old scene and builds the new one. A background load is a timer
 * that `AdvanceLoads` moves on until it fills `pending_` too. `Init` must run before the
 * persistent scene is used.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <utility>

namespace engine {

void SceneManager::Init() {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        LogLine(LogLevel::Error) << "scene not registered: \"" << name << "\"";
        return;
    }
    // Only one name is kept, so the last request in a frame wins.
    if (engine_.IsInFrame())
        pending_ = name;
    else
        Switch(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        LogLine(LogLevel::Error) << "scene not registered: \"" << name << "\"";
        return nullptr;
    }
    load_ = std::make_unique<Load>(Load{name, std::make_shared<AsyncOperation>()});
    return load_->op;
}

void SceneManager::ReloadActiveScene() {
    if (active_) LoadScene(active_->GetName());
}

void SceneManager::ReloadActiveScene(std::function<void()> betweenUnloadAndLoad) {
    if (!active_) {
        if (betweenUnloadAndLoad) betweenUnloadAndLoad();
        return;
    }
    // Always at a frame's end, never at once: the caller is often a button of the scene
    // being torn down, still running its click.
    betweenUnloadAndLoad_ = std::move(betweenUnloadAndLoad);
    pending_ = active_->GetName();
}

void SceneManager::AdvanceLoads(double realDelta) {
    if (!load_) return;
    load_->elapsed += realDelta;
    auto& op = *load_->op;
    // With 0.6 load seconds, 0.3 elapsed gives 0.45. The 1e-6 floor keeps a setting of 0 from
    // dividing by zero.
    op.progress = static_cast<float>(std::min(0.9, 0.9 * load_->elapsed / std::max(loadSeconds_, 1e-6)));
    // A switch already pending goes first; the load stays and tries again on the next advance.
    if (op.progress >= 0.9f && op.allowSceneActivation && pending_.empty()) pending_ = load_->name;
}

void SceneManager::ApplyPendingSwitch() {
    if (pending_.empty()) return;
    std::string name = std::move(pending_);
    pending_.clear();
    std::shared_ptr<AsyncOperation> op;
    // Matched by name, so a plain `LoadScene` of the same scene completes the background load as
    // well; a load of another scene goes on.
    if (load_ && load_->name == name) {
        op = load_->op;
        load_.reset();
    }
    Switch(name);
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void SceneManager::Switch(std::string name) {  // by value: it may name the scene being torn down
    if (active_) {
        engine_.DestroySceneObjects(*active_);
        active_.reset();
    }
    // Emptied before it is called, so it serves one switch only. `GetActiveScene` returns null
    // while it runs.
    if (betweenUnloadAndLoad_) std::exchange(betweenUnloadAndLoad_, {})();
    active_ = std::make_unique<Scene>(name);
    BuildScope build(engine_);
    // `active_` is already the new scene here, so a builder that asks for the active scene gets
    // the one it is filling.
    builders_[name](*active_);
}

void SceneManager::UnloadAll() {
    if (active_) {
        engine_.DestroySceneObjects(*active_);
        active_.reset();
    }
    if (persistent_) {
        engine_.DestroySceneObjects(*persistent_);
        persistent_.reset();
    }
}

}  // namespace engine
