#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {
class Templates;
}

namespace bulwark {

/// Holds the effect templates that the board, the bricks, the crates and the boosts take, and
/// gives pooled effects back to their pools 2 s after use.
class PSManager : public engine::Behaviour {
public:
    /// The scene's holder; null outside the main scene.
    [[nodiscard]] static PSManager* Instance();

    /// Seconds of game time a pooled effect is shown before `DestroyGO` gives it back.
    static constexpr float kGiveBackSeconds = 2.0f;

    engine::Handle<engine::GameObject> parent;    ///< where pooled effects are placed
    std::string LevelUp = "Effects/LevelUp";      ///< the burst over a slot that gets a new fort
    std::string AtkPS = "AtkPS";                  ///< a brick's hit sparks (also its pool's name)
    std::string DestroyPS = "DestroyPS";          ///< a brick's break (also its pool's name)
    std::string AtkPS_Star = "Effects/AtkPS_Star";          ///< a star brick's hit sparks
    std::string DestroyPS_Star = "Effects/DestroyPS_Star";  ///< a star brick's break
    std::string PackageOpen = "Effects/PackageOpen";        ///< a crate bursting open on a slot
    std::string LevelPass = "Effects/LevelPass";            ///< a passed level's burst
    std::string SpeedUpAnima = "Effects/SpeedUpAnima";      ///< played at each speed-up grant
    std::string AutoAnima = "Effects/AutoAnima";            ///< the auto-merge start's burst
    std::string challengeBtn = "Effects/challengeBtn";      ///< the glow of a challenge entry
    std::string battleBtn = "Effects/battleBtn";            ///< the glow of the battle entry
    std::string Challengelv = "Effects/Challengelv";        ///< the marker under a challenge cell's model

    /// Registers the effect templates named above and the pools "AtkPS" and "DestroyPS".
    static void RegisterTemplates(engine::Templates& templates);

    void Awake() override;

    /// Gives `go` back to its object pool `kGiveBackSeconds` of game time from now, when it
    /// still exists and is active then. A later call for the same object replaces the earlier
    /// one, so an effect taken out again within the 2 s gets its full time. The wait belongs
    /// to this holder: an effect whose wait is running when the scene ends is not given back.
    void DestroyGO(engine::GameObject* go);

private:
    engine::Routine GiveBackLater(engine::Handle<engine::GameObject> go, std::uint64_t request);

    std::uint64_t requests_ = 0;
    std::unordered_map<std::uint64_t, std::uint64_t> latest_;  ///< object id -> its latest request
};

}  // namespace bulwark
