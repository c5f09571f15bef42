#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/combat/Zombie.h"

#include <glm/glm.hpp>

#include <functional>

namespace bulwark {

/// The beam of a laser fort, one per fort and created with it: it joins a muzzle to its
/// target's aim point and hurts the target at a fixed tick until the target dies or goes.
/// The beam object is shown while it hurts; hiding it ends the ticks.
class LaserBullet : public engine::Behaviour {
public:
    float lineWidth = 1.0f;
    engine::Handle<engine::GameObject> startEffect;  ///< glow at the muzzle
    engine::Handle<engine::GameObject> endEffect;    ///< glow at the target
    engine::Handle<engine::GameObject> startTrans;   ///< the muzzle
    engine::Handle<engine::GameObject> endTrans;     ///< the target's aim point
    float damage = 0.0f;                             ///< damage per tick
    bool canStart = false;                           ///< the beam runs
    ZombieRef target;                                ///< the zombie being hurt
    int index = 0;                                   ///< the muzzle index given by the weapon
    glm::vec3 point0{0.0f}, point1{0.0f};            ///< the beam's two points this frame

    /// Starts the beam from `_start` to `_end` on `_target`; `_onTargetDie(_index)` runs when
    /// it ends. Shows nothing when the aim point is already gone.
    void Init(float _damage, int _index, ZombieRef _target, engine::GameObject* _start, engine::GameObject* _end,
              std::function<void(int)> _onTargetDie);
    /// Shows the two glows and the beam.
    void Show();
    /// Hides them (ending the ticks).
    void Hide();

    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine Hurt();
    void End();
    void Follow();

    std::function<void(int)> onTargetDie_;
};

}  // namespace bulwark
