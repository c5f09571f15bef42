#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace bulwark {

/// A rain of coins over the screen while its object is active: bursts of 1 to 3 coins
/// (0.04 s apart) every 0.2 s of game time, each dropped at a random x (within 400 of the
/// template's), falling 1.3 screen heights in 2.5 s (in-back) while it turns, gone after 3 s.
/// Game time: while the game is paused no coin falls.
class GoldDown : public engine::Behaviour {
public:
    void OnEnable() override;
    /// Stops the rain; the object goes 3 s (game time) later, when the last coins are down.
    void CloseGoldDown();
    /// Deactivates the object.
    void Close();
    void Describe(nlohmann::json& out) const override;

    engine::Handle<engine::GameObject> gold;  ///< one falling coin (an inactive child)

    [[nodiscard]] int GetDroppedCount() const noexcept { return dropped_; }

private:
    engine::Routine GenerateGoldDown();
    void DropCoin();

    int dropped_ = 0;  ///< coins dropped since the scene began
};

}  // namespace bulwark
