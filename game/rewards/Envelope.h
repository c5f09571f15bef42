#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace bulwark {

/// The drifting envelope on the main screen: while shown it glides over the middle of the
/// screen at `Speed` local units a second of game time (so it stands still while the game is
/// paused) and turns back at the edges of its box; a tap pauses the game and opens the
/// envelope reward pop. `EnvelopePanel` decides when it shows and hides.
class Envelope : public engine::Behaviour {
public:
    // Scene data.
    engine::Handle<engine::GameObject> panel;  ///< the envelope reward pop
    float Speed = 100.0f;                      ///< local units a second along a unit direction

    float start_x = 0.0f, start_y = 0.0f;  ///< the local position being integrated
    glm::vec2 vector{0.0f};                ///< the drift direction, components in tenths
    bool isClick = false;                  ///< the player tapped it since it last showed

    /// Seeds its own generator from the run's seed (a fixed `--seed` replays the drift).
    void Awake() override;
    /// Takes its place as the start of the drift, draws a first direction towards the lower
    /// left and listens to its own button.
    void Start() override;
    void OnEnable() override;
    /// Hidden after a tap: the game stays paused behind the pop.
    void OnDisable() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// One step of the drift over `dt` seconds, then the four edge tests in order; each one
    /// that holds draws a new direction, so the last that holds wins.
    void Drift(float dt);
    /// The tap: "clickBtn", the pop shown, the envelope hidden, the game paused.
    void showPanel();

    /// A whole number from `from` to `to` (both included) in tenths.
    [[nodiscard]] float Tenths(int from, int to);

private:
    engine::Random ran;
    bool listening_ = false;
};

}  // namespace bulwark
