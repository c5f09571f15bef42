#pragma once
#include "engine/core/Component.h"

#include <string>

namespace bulwark {

class FortGenerate3D;
class FortManager3D;
class Plantform3D;

/// The quick buy on the board. What the board and the forts use today: the fire-rate factor
/// (`speed`, `speedUp`) of the speed-up boost, and the set-up that places the unlock buttons
/// over the lockable bases.
class ShootShop3D : public engine::Behaviour {
public:
    /// The scene's quick buy; null outside the main scene.
    [[nodiscard]] static ShootShop3D* Instance();

    float speed = 1.0f;    ///< fire-rate factor: 0.5 while the speed-up boost runs
    bool speedUp = false;  ///< the speed-up boost runs
    engine::Handle<FortGenerate3D> fortGenerate;
    engine::Handle<Plantform3D> plantform;
    engine::Handle<FortManager3D> fortManager;
    std::string targetFort;  ///< template of the last fort bought (level 1 at first)

    void Awake() override;
    void Start() override;

    /// Starts the speed-up look: factor 0.5, every fort animates at double speed.
    void StartSpeedUp();
    /// Ends it.
    void StopSpeedUp();

    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark
