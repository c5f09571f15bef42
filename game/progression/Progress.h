#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The progress bar of the main mode: the gold earned by kills fills it (scaled down as the
/// league rises), and a full bar starts the boss challenge. Its opening starts the main mode:
/// the tutorial picks its next guide, then the first wave is asked for. The bar's copies, the
/// colours and the level display come with the league progression.
class Progress : public engine::Behaviour {
public:
    /// The scene's progress bar; null outside the main scene (callers test it).
    [[nodiscard]] static Progress* Instance();

    float value = 0.0f;     ///< the bar's value ("leagueProgress")
    float maxValue = 1.0f;  ///< the current league's target

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// The opening: the bar from the store, then the tutorial's check, then the first wave
    /// (which the first guide holds back). Called once by the league's start.
    void Init();
    /// Adds `v` (a negative value logs "error" and changes nothing), saves the bar and, when it
    /// is full and no retry is pending, starts the boss challenge.
    void UpdateValue(float v);
    /// True when the bar is at least at its maximum.
    [[nodiscard]] bool ProgressFull() const noexcept { return value >= maxValue; }
};

}  // namespace bulwark
