#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace bulwark {

/// The fly-through banner of the five-fold boosts, on real time: each time its object
/// becomes active the banner `move` flies in from `initPos` to `pos1` (1 s, with the sound
/// "speedUpAudio" a frame after the activation), the object's own image fades out, "speedUpAudio2"
/// plays 0.3 s later and the banner leaves for `pos2` (0.8 s, in-back); then the object
/// deactivates itself. The banner named "5XAmia" also tells the wave generator
/// (`BrickGenerate::OpenBrick5X`).
class FiveAnima : public engine::Behaviour {
public:
    static constexpr const char* kFiveFoldName = "5XAmia";

    void OnEnable() override;

    engine::Handle<engine::GameObject> move;  ///< the banner that flies
    glm::vec3 initPos{0.0f};                  ///< start (local to the banner's parent)
    glm::vec3 pos1{0.0f};                     ///< where it stops
    glm::vec3 pos2{0.0f};                     ///< where it leaves

    /// Flights finished since the scene began (for tests).
    [[nodiscard]] int GetFlights() const noexcept { return flights_; }

private:
    engine::Routine Fly();
    engine::Routine SecondSound();
    void Arrived();
    void Left();

    int flights_ = 0;
};

}  // namespace bulwark
