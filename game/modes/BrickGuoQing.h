#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextMesh.h"

#include <string>

namespace bulwark {

class PSManager;

/// A holiday brick of the October event's formations: one hit point, so the first ball
/// breaks it; a break has a 55 % chance to fly a star (one diamond) to the counter and count
/// it for the event. It breaks once: further touches in the same frame change nothing.
class BrickGuoQing : public engine::Behaviour {
public:
    engine::Handle<engine::TextMesh> healthText;  ///< found among the children when enabled
    float healthInt = 1.0f;
    engine::Handle<PSManager> psManager;
    std::string brickShadow;  ///< template of the hit pulse

    void OnEnable() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// A hit of `atk` (as a ball's touch) at `contact`, null for none.
    void Hit(float atk, engine::Transform* contact);
    void BrickAttacked(const glm::vec3& at);
    void BrickDestroied();
    void AllDestroied();
    void BattleDestroied();

private:
    engine::Routine ShowHealth();
    bool broken_ = false;
};

}  // namespace bulwark
