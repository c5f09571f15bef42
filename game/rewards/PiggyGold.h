#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>

namespace bulwark {

/// The piggy bank: gold the player does not get at once (what the numbered bricks were worth
/// when a screen clear removed them) is deposited here, up to a cap of twice the current
/// league's target. The content lives in "PiggyGold" as a whole number. The gauge and its
/// label are shown when the scene has them; the bank works without them.
class PiggyGold : public engine::Behaviour {
public:
    static constexpr int kLeagueCount = 46;

    /// The scene's bank; null outside the main scene.
    [[nodiscard]] static PiggyGold* Instance();

    engine::Handle<engine::Text> gold;          ///< the gauge's amount label (optional)
    engine::Handle<engine::Slider> goldSlider;  ///< the gauge (optional)
    std::array<float, kLeagueCount> leagueMax{};  ///< the cap per league: 2 x its target

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    /// Deposits `number`; a sum above the cap in force stores the cap (the rest is lost).
    void GetGold(float number);
    /// Gauge and label from the store.
    void UpdateUI();
    /// Builds `leagueMax` from the league targets (the league component builds them first).
    void InitLeagueMax();

    /// The stored content.
    [[nodiscard]] static float Content();
    /// The cap of the stored league.
    [[nodiscard]] float Cap() const;
};

}  // namespace bulwark
