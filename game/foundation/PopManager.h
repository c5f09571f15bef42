#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace bulwark {

/// References to the two board pops, which the board and the auto-merge boost open through
/// it. The main scene's singleton.
class PopManager : public engine::Behaviour {
public:
    [[nodiscard]] static PopManager* Instance();
    void Awake() override;

    engine::Handle<engine::GameObject> MergePop;     ///< the new-fort pop (a template held by the scene)
    engine::Handle<engine::GameObject> TrashcanPop;  ///< the sell pop
};

}  // namespace bulwark
