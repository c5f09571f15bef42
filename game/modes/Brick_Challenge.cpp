/*
 * Takes ball hits on a challenge brick and reports the win when the last one falls. Hit lowers
 * healthInt and hands on to BrickAttacked or BrickDestroied; the latter ends in
 * CheckChallengePass, which counts the objects tagged Brick. The tag therefore doubles as the sign
 * of a live brick, and it has to stay until that count is done. Hit destroys only normal bricks;
 * the other kinds stay in the scene.
 */
#include "game/modes/Brick_Challenge.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Alarm.h"
#include "game/combat/BallAtk.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/Fade.h"
#include "game/combat/PooledEffect.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/PSManager.h"
#include "game/modes/Challenge.h"

#include <nlohmann/json.hpp>

namespace bulwark {

// Searching backwards from position 0 tests just the start of the name, so Brick_normal(Clone)
// counts as well.
bool Brick_Challenge::IsNormal() const { return GetGameObject()->GetName().rfind("Brick_normal", 0) == 0; }

void Brick_Challenge::Start() {
    if (!healthText)
        if (engine::Transform* label = GetTransform()->Find("health")) healthText = label->GetGameObject()->GetComponent<engine::TextMesh>();
    ShowHealth();
}

void Brick_Challenge::ShowHealth() {
    if (engine::TextMesh* text = healthText.Get()) text->text = Conversion::StringUnitBrick(healthInt);
}

void Brick_Challenge::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    const BallAtk* ball = collision.gameObject->GetComponent<BallAtk>();
    if (!ball) return;
    Hit(ball->atk, collision.gameObject->GetTransform());
}

void Brick_Challenge::Hit(float atk, engine::Transform* ball) {
    // A brick already on its way out takes no more hits (two balls in one frame).
    if (!GetGameObject()->CompareTag("Brick") && IsNormal()) return;
    healthInt -= atk;
    if (healthInt > 0.0f) BrickAttacked(ball);
    else BrickDestroied();
    ShowHealth();
    if (healthInt <= 0.0f && IsNormal()) {
        // Untagged only after BrickDestroied, whose count expects this brick; from here the check
        // at the top turns away further hits in this frame.
        GetGameObject()->SetTag("Untagged");
        engine::Engine::Current()->Destroy(GetGameObject());
    }
}

void Brick_Challenge::Effect(const std::string& templ, const glm::vec3& at) {
    engine::GameObject* fx = engine::Engine::Current()->GetTemplates().Instantiate(templ, GetTransform());
    if (!fx) return;
    if (auto* pooled = fx->GetComponent<PooledEffect>()) pooled->SetEnabled(false);  // a copy, never pooled
    fx->GetTransform()->SetPosition(at);
    // Parented to the scene root, so the effect outlives the brick it came from.
    fx->GetTransform()->SetParent(GetTransform()->GetParent());
    engine::Handle<engine::GameObject> h(fx);
    // The timer is started on Challenge because the brick may be destroyed before kEffectSeconds
    // have passed.
    if (Challenge* challenge = Challenge::Instance())
        challenge->Invoke("", kEffectSeconds, [h] {
            if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
        });
}

void Brick_Challenge::BrickAttacked(engine::Transform* ball) {
    const PSManager* ps = PSManager::Instance();
    Effect(ps ? ps->AtkPS : std::string("AtkPS"), ball ? ball->GetPosition() : GetTransform()->GetPosition());
    if (brickShadow.empty()) return;
    engine::GameObject* flash = engine::Engine::Current()->GetTemplates().Instantiate(brickShadow, GetTransform());
    if (!flash) return;
    engine::Transform* ft = flash->GetTransform();
    ft->SetLocalPosition(glm::vec3(0.0f));
    ft->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Handle<engine::GameObject> h(flash);
    if (!IsNormal()) return;  // the other kinds keep their copy, without the flash
    engine::Tweens::DoScale(ft, 1.5f, 0.2f).OnComplete([h] {
        if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
    });
    if (auto* look = flash->GetComponentInChildren<engine::Renderer>(true)) Fade::MaterialAlpha(look, 0.3f, 0.2f);
}

void Brick_Challenge::BrickDestroied() {
    if (IsNormal()) {
        const PSManager* ps = PSManager::Instance();
        Effect(ps ? ps->DestroyPS : std::string("DestroyPS"), GetTransform()->GetPosition());
    }
    MultiHaptic::HapticHeavy();
    // The alarm stops only when the nearest distance is above 0; without a BrickMesh it is left as
    // it is.
    if (const BrickMesh* mesh = BrickMesh::Instance(); mesh && mesh->GetNearestDistance() > 0.0f)
        if (Alarm* alarm = Alarm::Instance()) alarm->StopAlarm();
    CheckChallengePass();
}

// With two tagged bricks the count is 2 and play goes on; with only the breaking one left it is 1
// and the win can follow.
void Brick_Challenge::CheckChallengePass() {
    // The brick being destroyed still carries the tag.
    if (engine::Engine::Current()->FindGameObjectsWithTag("Brick").size() > 1) return;
    // A brick that is not normal can reach this point more than once, since Hit neither destroys
    // it nor turns it away at zero; finding the pop in the scene keeps Win from being called
    // again.
    if (engine::Engine::Current()->Find("PassPop(Clone)")) return;
    if (Challenge* challenge = Challenge::Instance()) challenge->Win();
}

// Removes a brick of either kind without damage, haptics or a win check. It loses its tag at once,
// so it is not counted if another brick breaks later in the same frame.
void Brick_Challenge::AllDestroied() {
    const PSManager* ps = PSManager::Instance();
    Effect(ps ? ps->DestroyPS : std::string("DestroyPS"), GetTransform()->GetPosition());
    GetGameObject()->SetTag("Untagged");
    engine::Engine::Current()->Destroy(GetGameObject());
}

void Brick_Challenge::Describe(nlohmann::json& out) const { out["healthInt"] = healthInt; }

}  // namespace bulwark
