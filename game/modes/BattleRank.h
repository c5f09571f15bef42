#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Text;
}  // namespace engine

namespace bulwark {

/// The leaderboard in the battle pop: the top 20 of the opponent table (sorted by integral),
/// with the player's own rank, name, integral and power.
class BattleRank : public engine::Behaviour {
public:
    static constexpr int kRows = 20;

    std::string battleCell;                          ///< the row template
    engine::Handle<engine::GameObject> cellParent;   ///< parent of the rows
    std::array<engine::Handle<engine::Text>, kRows> names;
    std::array<engine::Handle<engine::Text>, kRows> integrals;
    std::array<engine::Handle<engine::Text>, kRows> powers;
    engine::Handle<engine::Text> myRank;
    engine::Handle<engine::Text> myName;
    engine::Handle<engine::Text> myIntegral;
    engine::Handle<engine::Text> myPower;

    void Awake() override;
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

    /// Sorts `integrals[left..right]` ascending in place, moving each name with its integral.
    static void QuickSort(std::vector<int>& integrals, std::vector<std::string>& names, int left, int right);
    /// The rank shown to a player below the 20th row: 7 x the gap + 20 (64-bit).
    [[nodiscard]] static std::int64_t RankBelow(int twentieth, int mine);

private:
    void Build();
    void Fill();
    bool built_ = false;
};

}  // namespace bulwark
