#pragma once
#include "engine/core/Component.h"

#include <array>

namespace bulwark {

/// The league ranks of the main scene. What the field and the progress bar use so far: the
/// progress target of every league (also the base of every enemy's health), the death length
/// a boss announces, and the start of the main mode, which begins with the progress bar. The
/// ranks, the promotion and the badges come with the league progression.
class League : public engine::Behaviour {
public:
    static constexpr int kLeagueCount = 46;

    /// The scene's league; null outside the main scene.
    [[nodiscard]] static League* Instance();

    /// Entry i: the progress target of league i, 3 x the base price of fort level i + 1.
    std::array<float, kLeagueCount> leagueTarget{};
    float DEADLENGTH = 0.0f;  ///< seconds a killed boss's death lasts on the league screen

    /// Registers the instance and fills the targets.
    void Awake() override;
    /// Starts the main mode: the progress bar's opening (which asks for the first wave).
    void Start() override;

    /// The stored league ("league") within 0..45.
    [[nodiscard]] static int CurrentLeague();
};

}  // namespace bulwark
