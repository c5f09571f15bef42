#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // Children go before their parents so no transform points at freed memory.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(this, std::move(name));
    GameObject* go = owned.get();
    go->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    roots_.push_back(go);
    if (parent) go->GetTransform()->SetParent(parent, false);
    return go;
}

void Scene::AddRoot(GameObject* go) {
    if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    const std::size_t i = go->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    RemoveRoot(go);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->sceneIndex_ = objects_.size();
    if (!go->GetTransform()->GetParent()) roots_.push_back(go.get());
    objects_.push_back(std::move(go));
}

namespace {

GameObject* FindIn(const Transform* t, std::string_view name, bool includeInactive) {
    GameObject* go = t->GetGameObject();
    if (go->IsDestroyed() || (!includeInactive && !go->IsActiveInHierarchy())) return nullptr;
    if (go->GetName() == name) return go;
    for (const Transform* c : t->GetChildren())
        if (auto* found = FindIn(c, name, includeInactive)) return found;
    return nullptr;
}

void Visit(const Transform* t, const std::function<void(GameObject&)>& fn) {
    fn(*t->GetGameObject());
    // Copy: the visitor may create children.
    const auto children = t->GetChildren();
    for (const Transform* c : children) Visit(c, fn);
}

}  // namespace

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->GetName() != head) continue;
        if (root->IsDestroyed()) continue;
        GameObject* go = root;
        if (slash != std::string_view::npos) {
            Transform* t = root->GetTransform()->Find(path.substr(slash + 1));
            if (!t) continue;
            go = t->GetGameObject();
        }
        if (includeInactive || go->IsActiveInHierarchy()) return go;
    }
    return nullptr;
}

GameObject* Scene::FindAnywhere(std::string_view name, bool includeInactive) const {
    for (GameObject* root : roots_)
        if (auto* found = FindIn(root->GetTransform(), name, includeInactive)) return found;
    return nullptr;
}

void Scene::FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    ForEach([&](GameObject& go) {
        if (go.IsActiveInHierarchy() && !go.IsDestroyed() && go.CompareTag(tag)) out.push_back(&go);
    });
}

void Scene::ForEach(const std::function<void(GameObject&)>& fn) const {
    const auto roots = roots_;
    for (GameObject* root : roots) Visit(root->GetTransform(), fn);
}

}  // namespace engine
