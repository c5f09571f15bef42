#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace bulwark {

/// The screen effect that pays a gold reward: copies of its coin pictures burst out, wobble
/// and fly one after another into the gold counter; when the first one arrives the reward is
/// credited with the counter's pulse (`Gold::GetGoldEffect`). The flights run on real time,
/// so a paused game still gets its gold; only the sunflower's sound waits for game time.
///
/// Each call has its own copies and its own credit, so calls may overlap. A copy destroyed
/// on its way (the scene ends) credits nothing.
class GetCoinPop : public engine::Behaviour {
public:
    /// The scene's effect; null outside the main scene.
    [[nodiscard]] static GetCoinPop* Instance();

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Plays the effect once and credits `num` gold when its first coin arrives: 0.9 s after
    /// the call for a sunflower coin (with the collect sound at 0.78 s of game time), 1.9 s
    /// after it otherwise. Without coin pictures nothing shows and nothing is credited.
    void Refresh(float num, bool isSunflowerCoin);

    std::vector<engine::Handle<engine::GameObject>> coinImage;  ///< the coin pictures (inactive children)
    std::vector<glm::vec3> endPos;                              ///< each coin's burst point (local)
    engine::Handle<engine::GameObject> coinPos;                 ///< the gold counter; coins fly to its local position
    engine::Handle<engine::AudioSource> audio;                  ///< the collect sound

    /// Credits paid since the scene began (for tests).
    [[nodiscard]] int GetCredits() const noexcept { return credits_; }

private:
    int credits_ = 0;
};

}  // namespace bulwark
