// Ownership follows the hierarchy: an object belongs to the scene of its root. Re-parenting
// moves the object, with everything below it, into its new root's scene (the persistent one
// included), and an object made under a parent is made in the parent's scene. So a scene
// that goes frees exactly the objects reachable from its roots, and nothing another scene
// can still reach.
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t kNotRoot = GameObject::kNotRoot;

// Below this many holes the roots are not squeezed on removal (reads squeeze them anyway).
constexpr std::size_t kRootHolesKept = 32;

}  // namespace

Scene::~Scene() {
    // The engine destroys a scene's objects before the scene goes; whatever is left is freed
    // children before parents, so no destructor meets a freed parent.
    CompactRoots();
    std::vector<GameObject*> order(roots_.begin(), roots_.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const Transform* c : order[i]->GetTransform()->GetChildren()) order.push_back(c->GetGameObject());
    while (!order.empty()) {
        std::unique_ptr<GameObject> owned = Release(order.back());
        order.pop_back();
    }
    objects_.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    Scene& home = parent ? *parent->GetGameObject()->GetScene() : *this;
    auto owned = std::make_unique<GameObject>(&home, std::move(name));
    GameObject* go = owned.get();
    go->sceneIndex_ = home.objects_.size();
    home.objects_.push_back(std::move(owned));
    home.AddRoot(go);
    if (parent) go->GetTransform()->SetParent(parent, false);
    return go;
}

void Scene::AddRoot(GameObject* go) {
    if (go->rootIndex_ != kNotRoot) return;
    go->rootIndex_ = roots_.size();
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    const std::size_t i = go->rootIndex_;
    if (i == kNotRoot) return;
    go->rootIndex_ = kNotRoot;
    if (i + 1 == roots_.size()) {
        roots_.pop_back();
        while (!roots_.empty() && !roots_.back()) {
            roots_.pop_back();
            --rootHoles_;
        }
        return;
    }
    roots_[i] = nullptr;
    ++rootHoles_;
    if (rootHoles_ > kRootHolesKept && rootHoles_ * 2 > roots_.size()) CompactRoots();
}

void Scene::CompactRoots() const {
    if (rootHoles_ == 0) return;
    std::erase(roots_, nullptr);
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
    rootHoles_ = 0;
}

const std::vector<GameObject*>& Scene::GetRoots() const {
    CompactRoots();
    return roots_;
}

int Scene::GetRootIndex(const GameObject& go) const {
    if (go.rootIndex_ == kNotRoot) return 0;
    CompactRoots();
    return static_cast<int>(go.rootIndex_);
}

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
    GameObject* raw = go.get();
    raw->scene_ = this;
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    if (!raw->GetTransform()->GetParent()) AddRoot(raw);
}

void Scene::MoveSubtree(GameObject& top, Scene& to) {
    std::vector<GameObject*> order{&top};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const Transform* c : order[i]->GetTransform()->GetChildren()) order.push_back(c->GetGameObject());
    for (GameObject* go : order)
        if (go->scene_ != &to) to.Adopt(go->scene_->Release(go));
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
        if (!root || root->GetName() != head) continue;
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
        if (root)
            if (auto* found = FindIn(root->GetTransform(), name, includeInactive)) return found;
    return nullptr;
}

void Scene::FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    ForEach([&](GameObject& go) {
        if (go.IsActiveInHierarchy() && !go.IsDestroyed() && go.CompareTag(tag)) out.push_back(&go);
    });
}

void Scene::ForEach(const std::function<void(GameObject&)>& fn) const {
    const std::vector<GameObject*> roots = GetRoots();  // copy: the visitor may add roots
    for (GameObject* root : roots) Visit(root->GetTransform(), fn);
}

}  // namespace engine
