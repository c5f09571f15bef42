#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace bulwark {

/// The two rows of five battle platforms and the forts placed on them: copies of the player's
/// shooting forts, and the opponent's forts whose levels follow the player's integral.
class BattleFort : public engine::Behaviour {
public:
    static constexpr int kPlatforms = 5;
    /// Redraws of the opponent's split before it falls back to an even one.
    static constexpr int kMaxRedraws = 100;

    [[nodiscard]] static BattleFort* Instance();

    std::array<engine::Handle<engine::GameObject>, kPlatforms> plantform;    ///< the player's platforms
    std::array<engine::Handle<engine::GameObject>, kPlatforms> ioPlantform;  ///< the opponent's; entry 2 in the middle

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Destroys every fort on both rows.
    void ClearFort();
    /// A copy of the level-`fortLv` fort on the player's platform `index` (scale 0.9, not
    /// draggable); none for a level below 1.
    engine::GameObject* GenerateFort(int index, int fortLv);
    /// The opponent's forts for the player's `integral`: the main level on a random platform
    /// and four more levels, none above it, on the others (0 leaves a platform empty).
    void GenerateIoFort(int integral);
    /// The levels `GenerateIoFort` places, in platform order (the main one at `mainIndex`).
    [[nodiscard]] static std::array<int, kPlatforms> IoLevels(int integral, int mainIndex);
    /// `other` split into four parts that are never negative and sum to `other`.
    [[nodiscard]] static std::array<int, 4> GetGroup(int other);
    /// `arr` sorted ascending by neighbour swaps.
    static std::vector<int> EasySort(std::vector<int> arr);
    void StartShoot() {}
    void StopShoot() {}

    /// The opponent's platform `index`, null when absent.
    [[nodiscard]] engine::Transform* IoPlatform(int index) const;
    /// The player's battle forts' weapons, platform by platform (empty platforms skipped).
    [[nodiscard]] std::vector<class ShootBall3D*> PlayerWeapons() const;
    /// The level of the fort on a platform of the player's row (`own`) or the opponent's; 0 when empty.
    [[nodiscard]] int LevelOn(bool own, int index) const;

private:
    engine::GameObject* Place(engine::GameObject* platform, int level, bool own);
};

}  // namespace bulwark
