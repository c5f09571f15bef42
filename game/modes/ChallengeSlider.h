#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <vector>

namespace bulwark {

/// The level select's progress bar: how many of the fifty levels are passed, and the stage
/// marker whose attack bonus "pointAdd" the main mode's forts apply (one stage per twelve
/// passed levels).
class ChallengeSlider : public engine::Behaviour {
public:
    /// "pointAdd" by stage (stage 0 writes nothing) and the bonus shown, in percent.
    static constexpr std::array<float, 5> kPointAdd{1.0f, 1.6f, 2.6f, 3.6f, 6.6f};
    static constexpr std::array<int, 5> kBonusPercent{0, 160, 260, 360, 660};

    [[nodiscard]] static ChallengeSlider* Instance();
    /// The stage of "maxUnLockLv" `a`: (a - 1) div 12, at most 4.
    [[nodiscard]] static int StageOf(int a);

    engine::Handle<engine::GameObject> fg;                 ///< the bar's fill, scaled along x
    std::vector<engine::Handle<engine::GameObject>> points;  ///< one marker per stage

    void Awake() override;
    void Start() override;

    void CheckPoint();
    void SavePointAdd();
};

}  // namespace bulwark
