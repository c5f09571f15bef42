#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace bulwark {

/// The accelerate boost's run: while a run is in force and nothing pauses the game, the time
/// scale is held at `multiple`, so the whole field plays faster. A run is a span of the
/// engine's real clock, which goes on while the game is away: a run can end in the
/// background, and the time saved when leaving resumes in full at the next start.
class AccelerateGame : public engine::Behaviour {
public:
    [[nodiscard]] static AccelerateGame* Instance();

    // Scene data.
    float multiple = 2.0f;                         ///< the time scale during a run (above 1)
    engine::Handle<engine::Text> AccelerateTimeText;  ///< the countdown label on the main screen

    float AccelerateTime = 0.0f;  ///< length in seconds of the current run; 0 when none
    bool isAccelerate = false;    ///< a run is in force
    double StartGameTime = 0.0;   ///< real time when the run began
    double NowGameTime = 0.0;     ///< real time at the run's last frame
    float min = 0.0f, secd = 0.0f;  ///< the remaining time as minutes and seconds

    void Awake() override;
    /// Resumes the saved run in full; a pause already in place (a pop, a guide) is left alone.
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    /// Writes the remaining time as two-digit minutes ":" two-digit seconds into `label`.
    void ShowTime(engine::Text* label) const;
    void SpeedUp();
    void setAccelerateTime(float time);
    /// The remaining seconds of the run (AccelerateTime - (NowGameTime - StartGameTime)).
    [[nodiscard]] float RestTime() const;
};

}  // namespace bulwark
