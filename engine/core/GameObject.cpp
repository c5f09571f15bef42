/*
 * Stores components on a game object and keeps its cached activeInHierarchy_ in step with its own
 * flag and its ancestors. SetActive and HandleParentChanged both end in RefreshActive, which
 * passes a change to this object's components and then to its children. Waking is queued while the
 * engine is building and done at once otherwise; with no current engine, RefreshActive only
 * updates flags.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"


namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

// The downcast is unchecked, so c must be a Behaviour; AddComponent calls this only when T derives
// from it.
void GameObject::SetWants(Component& c, bool update, bool lateUpdate) {
    auto& b = static_cast<Behaviour&>(c);
    b.wantsUpdate_ = update;
    b.wantsLateUpdate_ = lateUpdate;
}

void GameObject::SetPointerHooks(Component& c, std::uint8_t hooks) {
    static_cast<Behaviour&>(c).pointerHooks_ = hooks;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // c stays valid after the move: growing the vector relocates the owning pointers, not the
    // components.
    components_.push_back(std::move(component));
    Engine* e = Engine::Current();
    if (!e || destroyed_) return;
    if (e->IsBuilding())
        e->QueueActivation(c);
    else if (activeInHierarchy_)
        e->Wake(*c);
}

int GameObject::GetRootIndex() const { return scene_->GetRootIndex(*this); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.GetParent();
    RefreshActive(parent ? parent->GetGameObject()->activeInHierarchy_ : true);
}

void GameObject::HandleParentChanged() {
    // Ownership is settled before any hook runs, so hooks see a consistent world.
    const Transform* parent = transform_.GetParent();
    if (parent) {
        scene_->RemoveRoot(this);
        Scene* home = parent->GetGameObject()->scene_;
        if (home != scene_) Scene::MoveSubtree(*this, *home);
    } else {
        scene_->AddRoot(this);
    }
    RefreshActive(parent ? parent->GetGameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, since descendants depend only on it and their own flags.
    // A child with activeSelf_ false stays off when its parent wakes: true && false equals its
    // current false.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine* e = Engine::Current();
    if (e && !destroyed_) {
        // A component can add or destroy components from its hooks: walk by index.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (now && e->IsBuilding())
                e->QueueActivation(c);
            else if (now)
                e->Wake(*c);
            else if (auto* b = dynamic_cast<Behaviour*>(c))
                e->RefreshBehaviour(*b);
        }
    }
    // Copy: a hook may re-parent children.
    const std::vector<Transform*> children = transform_.GetChildren();
    // A child that a hook moved elsewhere takes its state from its new parent instead.
    for (Transform* child : children)
        if (child->GetParent() == &transform_) child->GetGameObject()->RefreshActive(now);
}

}  // namespace engine
