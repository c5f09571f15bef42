#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace bulwark {

/// The battle's brick source: every 0.05 s of game time a brick falls onto the field, running
/// alternately towards the player and towards the opponent, with hit points that grow as the
/// battle goes on.
class BattleBrickGenerate : public engine::Behaviour {
public:
    static constexpr float kInterval = 0.05f;

    [[nodiscard]] static BattleBrickGenerate* Instance();

    std::string brick;                              ///< the brick template
    engine::Handle<engine::GameObject> parent;      ///< parent of the live bricks
    bool moveToMe = true;                           ///< direction of the next brick; carries over between battles
    int main = 10;                                  ///< the opponent's main fort level
    float maxPower = 0.0f;                          ///< the power of a fort of level `main`
    std::shared_ptr<engine::Material> ioMat;        ///< the look of bricks running to the opponent

    void Awake() override;
    void Describe(nlohmann::json& out) const override;

    /// Takes `maxPower` and starts the bricks.
    void GenerateBrick();
    void StopGenerate();
    [[nodiscard]] bool IsGenerating() const { return routine_.IsRunning(); }
    /// The power of a fort of level `main`.
    [[nodiscard]] float GetMaxPower() const;
    /// The attack of the level's fort template divided by its fire interval (0 without one).
    [[nodiscard]] static float PowerOfLevel(int level);
    /// The ramp factor after `count` bricks: 1, then +0.5 whenever the running time (summed in
    /// 32-bit floats, 0.05 a brick) passes 2.
    [[nodiscard]] static float RampAfter(int count);

    int generated = 0;  ///< bricks placed in this run

private:
    engine::Routine Generate();
    engine::RoutineHandle routine_;
};

}  // namespace bulwark
