#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextMesh.h"

#include <string>
#include <string_view>

namespace bulwark {

class PSManager;

/// What a brick is, told only by the start of its object's name.
enum class BrickKind { Normal, Star, Big, High, Other };

/// A numbered brick in the field: its number is its remaining health. A ball's touch takes
/// the ball's attack off; at zero the brick breaks (effect, sound, gold streak, reward) and
/// leaves by kind: a normal brick goes back to the pool "Brick", a star brick pays one
/// diamond and goes, a big brick leaves a 3 x 3 field of small bricks, a tall brick loses one
/// cell at a time and goes with its last. A brick pays once per depletion: hits after its
/// break in the same frame change nothing.
class Brick : public engine::Behaviour {
public:
    static constexpr const char* kPool = "Brick";
    static constexpr float kCellHeight = 3.2f;

    engine::Handle<engine::TextMesh> healthText;  ///< the number on the brick
    float healthInt = 0.0f;    ///< remaining health (the spawner writes it right after taking the brick)
    float totalHealth = 0.0f;  ///< the health at the last (re)initialisation; rewards come from it
    engine::Handle<PSManager> psManager;
    std::string brickShadow;   ///< template of the hit flash (a copy of the brick's shape)
    std::string atkStar = "Effects/AtkPS_Star";          ///< a star brick's hit effect
    std::string destroyStar = "Effects/DestroyPS_Star";  ///< a star brick's break effect

    [[nodiscard]] static BrickKind KindOf(std::string_view name) noexcept;
    [[nodiscard]] BrickKind Kind() const;

    void OnEnable() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Describe(nlohmann::json& out) const override;

    /// A hit of `atk` without a contact point (no flash).
    void DoHit(float atk);
    /// The hit flash and effect at `trans` (the touching ball).
    void BrickAttacked(engine::Transform* trans);
    /// The break effect, haptic, alarm check, sounds and gold streak.
    void BrickDestroied();
    /// The forts on the firing slots (10 and up) look for a target afresh.
    static void RotateFort();
    /// What every break of a brick, numbered or holiday, is followed by: the haptic, the
    /// alarm's end once no brick is near the barrier, the break and hit sounds, and a gold
    /// streak from `at`.
    static void BreakFollowUps(engine::Transform* at);
    /// Now and then (2 in 50 draws) a hit sound.
    static void PlayHitSound();
    /// Leaves in a screen clear, paying its value into the piggy bank (star bricks pay nothing).
    void AllDestroied();
    /// Leaves without any reward (an IO battle clears its field).
    void BattleDestroied();

    /// The gold a depletion pays in total: totalHealth x the reward per health of "maxFortLv".
    [[nodiscard]] float Value() const;

private:
    void Hit(float atk, engine::Transform* contact);
    void Finish();
    void PayGold() const;
    void LoseCell();
    void BreakEffect(float scale, float lift) const;
    void Leave();
    engine::Routine Initialise();

    bool broken_ = false;  ///< depleted and on its way out (no second reward in the same frame)
};

}  // namespace bulwark
