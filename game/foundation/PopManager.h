#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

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

    std::string MergePop = "Pops/MergePop";         ///< the new-fort pop's template (the board registers it)
    engine::Handle<engine::GameObject> TrashcanPop;  ///< the sell pop
};

}  // namespace bulwark
