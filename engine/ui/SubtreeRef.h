#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <vector>

namespace engine {

/// A reference from a UI control to a component in its own subtree (a slider's fill, a
/// toggle's check mark), that a copy of the control re-points into the copy's subtree:
/// `Rebind` finds the same place (child indices from the owner) below the copy. Targets
/// outside the original's subtree (a toggle group elsewhere) stay as they are.
template <typename T>
class SubtreeRef {
public:
    SubtreeRef() = default;
    SubtreeRef(std::nullptr_t) {}
    SubtreeRef(T* target) : handle_(target) {}
    SubtreeRef& operator=(T* target) {
        handle_ = target;
        return *this;
    }

    [[nodiscard]] T* Get() const noexcept { return handle_.Get(); }
    T* operator->() const noexcept { return Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    /// Points at the counterpart below `copy` of the target's place below `original`.
    void Rebind(const GameObject& original, GameObject& copy) {
        T* target = handle_.Get();
        if (!target) return;
        std::vector<int> path;  // child indices from the target up to the original
        const Transform* t = target->GetGameObject()->GetTransform();
        while (t && t->GetGameObject() != &original) {
            path.push_back(t->GetSiblingIndex());
            t = t->GetParent();
        }
        if (!t) return;
        Transform* at = copy.GetTransform();
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            if (*it < 0 || *it >= at->GetChildCount()) return;
            at = at->GetChild(*it);
        }
        const auto mine = target->GetGameObject()->template GetComponents<T>();
        const auto theirs = at->GetGameObject()->template GetComponents<T>();
        for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
            if (mine[i] == target) handle_ = theirs[i];
    }

private:
    Handle<T> handle_;
};

}  // namespace engine
