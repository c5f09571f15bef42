#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class Animator;
}

namespace bulwark {

/// One pepper bomb, made by a press on the pepper button. It hovers over the field while the
/// finger drags it (enabled) or hides while the finger is over the button or off the ground
/// (disabled). Dropped, it plays its fall ("Skill") and blasts every zombie within `radius`
/// 0.3 s before the fall ends.
class PepperBomb : public engine::Behaviour {
public:
    /// Pepper levels past this one deal its damage (the league targets end there).
    static constexpr int kTopDamageLevel = 45;
    /// The blast comes this long before the end of the fall.
    static constexpr float kBlastLeadSeconds = 0.3f;

    // Scene data.
    engine::Handle<engine::Animator> animation;  ///< holds the state "Skill" (the fall)
    std::string bombClip = "pepperBomb";          ///< the blast's sound
    std::string bombEffect = "Skills/PepperBlast"; ///< the blast's effect template
    float radius = 10.0f;                          ///< zombies this close are hit (the boundary counts)
    engine::Handle<engine::GameObject> pepperModel;  ///< the visible bomb; active exactly while enabled

    bool isEnable = false;  ///< over the field and may be dropped
    int level = 0;          ///< the pepper level at the press

    void SetEnable(bool _enable);
    void SetLevel(int _level) noexcept { level = _level; }
    [[nodiscard]] bool IsEnbale() const noexcept { return isEnable; }

    /// Drops the bomb: a disabled bomb vanishes without using a charge; an enabled one falls
    /// onto the point under it, uses a charge and blasts when its fall is nearly over.
    void DoBomb();
    /// The blast, `_delay` seconds of game time from now.
    engine::Routine DelayBomb(float _delay);
    /// A routine that only waits; nothing starts it.
    engine::Routine CheckZombies();

    /// The blast damage of a bomb of pepper level `level` (levels past 45 deal the damage of
    /// 45, with a log line; a negative level counts as 0).
    [[nodiscard]] static float Damage(int level);

    void Describe(nlohmann::json& out) const override;

private:
    void Vanish();
};

}  // namespace bulwark
