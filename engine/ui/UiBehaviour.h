#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

/// Base of UI controls that refer into their own subtree: a copy made by Instantiate
/// re-points those references into the copy when it wakes (while the original still exists).
class UiBehaviour : public Behaviour {
public:
    UiBehaviour() = default;
    UiBehaviour(const UiBehaviour& other);

    /// Derived classes call this first from their own Awake.
    void Awake() override;

protected:
    /// Rebinds every SubtreeRef of the control from `original` to `copy`.
    virtual void RebindReferences(const GameObject& original, GameObject& copy) {}

private:
    Handle<GameObject> copiedFrom_;
};

}  // namespace engine
