#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <array>

namespace bulwark {

/// The cheat panel's hidden opener: three invisible tap points whose counts, when they read
/// the access code (4, 7 and 3 taps by default; a setting) at one of the 0.1 s tests, show the
/// cheat panel. The counts only grow, so a point tapped too often blocks the code until the
/// opener starts again (each time it is enabled). Developer builds only.
class CheatBtn : public engine::Behaviour {
public:
    int point1 = 0;
    int point2 = 0;
    int point3 = 0;
    engine::Handle<engine::GameObject> cheat;  ///< the cheat panel
    bool cheating = false;                     ///< cleared when the panel opens
    std::array<int, 3> code{4, 7, 3};          ///< the access code in force

    void Awake() override;
    /// Enabling starts the opener again from zero counts; disabling stops it.
    void OnEnable() override;
    void OnDisable() override;

    /// Zeroes the counts and tests them every 0.1 s of real time until they read the code.
    void StartCheat();
    void OnPoint1() { ++point1; }
    void OnPoint2() { ++point2; }
    void OnPoint3() { ++point3; }

    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine Watch();
};

}  // namespace bulwark
