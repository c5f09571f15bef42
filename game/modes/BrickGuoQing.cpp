/*
 * Runs one brick from enable to break. A ball's collision reaches Hit, which lowers healthInt,
 * plays either the hit or the break effects, and on a break destroys the object and may award a
 * star. The broken_ flag guards this path, so whichever of Hit and AllDestroied ends the brick
 * first, later hits do nothing.
 */
#include "game/modes/BrickGuoQing.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Alarm.h"
#include "game/combat/BallAtk.h"
#include "game/combat/Brick.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/Fade.h"
#include "game/combat/LineGold.h"
#include "game/combat/Pool.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/PSManager.h"
#include "game/modes/GuoQing.h"

namespace bulwark {

namespace {

constexpr float kLabelSeconds = 0.02f;
constexpr int kStarChance = 56;  // R(1, 101) below 56: 55 in 100

engine::Random& Rng() { return engine::Engine::Current()->GetRandom(); }

// BrickGuoQing sets psManager in Start; until then its effects are taken without a parent.
engine::Transform* EffectParent(const PSManager* ps) { return ps && ps->parent ? ps->parent->GetTransform() : nullptr; }

}  // namespace

void BrickGuoQing::OnEnable() {
    broken_ = false;
    if (!healthText) healthText = GetGameObject()->GetComponentInChildren<engine::TextMesh>(true);
    healthInt = 1.0f;
    StartRoutine(ShowHealth(), "ShowHealth");
}

// healthInt is read after the wait, so a value set just after enabling is the one shown.
engine::Routine BrickGuoQing::ShowHealth() {
    co_await engine::WaitSeconds{kLabelSeconds};
    if (auto* text = healthText.Get()) text->text = Conversion::StringUnitBrick(healthInt);
}

void BrickGuoQing::Start() { psManager = PSManager::Instance(); }

void BrickGuoQing::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* ball = collision.gameObject;
    auto* atk = ball ? ball->GetComponent<BallAtk>() : nullptr;
    if (!atk) return;
    Hit(atk->atk, ball->GetTransform());
}

// With healthInt at 1, an atk of 1 leaves 0 and breaks the brick, while 0.4 leaves 0.6 and plays
// only the hit effects. A null contact puts the hit effect at the brick's own position.
void BrickGuoQing::Hit(float atk, engine::Transform* contact) {
    // A brick dies once: a second ball in the frame of its break pays no second star.
    if (broken_) return;
    healthInt -= atk;
    if (healthInt > 0.0f) BrickAttacked(contact ? contact->GetPosition() : GetTransform()->GetPosition());
    else BrickDestroied();
    if (auto* text = healthText.Get()) text->text = Conversion::StringUnitBrick(healthInt);
    if (healthInt > 0.0f) return;
    broken_ = true;
    // Gone from the lookups first, so the front row turns to the next brick at once.
    engine::Engine::Current()->Destroy(GetGameObject());
    Brick::RotateFort();
    if (Rng().Range(1, 101) < kStarChance) {
        if (FlyDiamond* fly = FlyDiamond::Instance()) fly->DestroyBoss(GetTransform(), 1);
        // The star is counted for the event even when there is no FlyDiamond to show its flight.
        if (GuoQing* event = GuoQing::Instance()) event->UpdateStarNumber();
    }
}

void BrickGuoQing::BrickAttacked(const glm::vec3& at) {
    if (!brickShadow.empty())
        if (engine::GameObject* pulse = engine::Engine::Current()->GetTemplates().Instantiate(brickShadow, GetTransform())) {
            pulse->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
            // The pulse is a child of the brick and goes with it if the brick breaks within the
            // 0.2 s, so the callback checks a handle.
            engine::Handle<engine::GameObject> h(pulse);
            engine::Tweens::DoScale(pulse->GetTransform(), 1.45f, 0.2f).OnComplete([h] {
                if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
            });
            if (auto* look = pulse->GetComponentInChildren<engine::Renderer>(true)) Fade::MaterialAlpha(look, 0.25f, 0.2f);
        }
    Pool::Take("AtkPS", at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EffectParent(psManager.Get()));
    Brick::PlayHitSound();
}

void BrickGuoQing::BrickDestroied() {
    const glm::vec3 at = GetTransform()->GetPosition() + glm::vec3(0.0f, 0.5f, 0.0f);
    // A pooled effect may still have another scale from earlier use, so it is set back to 1.
    if (engine::GameObject* fx = Pool::Take("DestroyPS", at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EffectParent(psManager.Get())))
        fx->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    Brick::BreakFollowUps(GetTransform());
}

void BrickGuoQing::AllDestroied() {
    // Set first, so that a ball touching in the same frame finds the brick broken and pays no
    // star. This path plays no effects.
    broken_ = true;
    engine::Engine::Current()->Destroy(GetGameObject());
}

void BrickGuoQing::BattleDestroied() { AllDestroied(); }

}  // namespace bulwark
