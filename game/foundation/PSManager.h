#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Templates;
}

namespace bulwark {

/// Holds the effect templates that the board, the bricks and the boosts take.
class PSManager : public engine::Behaviour {
public:
    /// The scene's holder; null outside the main scene.
    [[nodiscard]] static PSManager* Instance();

    engine::Handle<engine::GameObject> parent;    ///< where pooled effects are placed
    std::string LevelUp = "Effects/LevelUp";      ///< the burst over a slot that gets a new fort

    /// Registers the effect templates named above.
    static void RegisterTemplates(engine::Templates& templates);

    void Awake() override;
};

}  // namespace bulwark
