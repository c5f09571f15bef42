/*
 * Takes a brick from spawn to removal. Ball contacts and DoHit meet in Hit, which lowers
 * healthInt, shows the hit or the break, and calls Finish once the health is zero or less to pay
 * and remove the brick. Each step depends on the kind, read from the object's name. The flag
 * broken_ closes a brick to further hits until it is enabled again. AllDestroied and
 * BattleDestroied remove a brick without going through its health.
 */
#include "game/combat/Brick.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/board/Plantform3D.h"
#include "game/combat/Alarm.h"
#include "game/combat/BallAtk.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/BrickMesh.h"
#include "game/combat/Fade.h"
#include "game/combat/LineGold.h"
#include "game/combat/Pool.h"
#include "game/combat/TankController.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/FlyDiamond.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/PSManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/rewards/PiggyGold.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

namespace {

constexpr float kInitSeconds = 0.02f;
constexpr float kFlashScale = 1.45f;
constexpr float kFlashSeconds = 0.2f;
constexpr float kFlashAlpha = 0.25f;
constexpr float kEffectSeconds = 2.0f;
constexpr float kCellSeconds = 0.3f;
constexpr const char* kHitPool = "AtkPS";
constexpr const char* kBreakPool = "DestroyPS";

engine::Random& Rng() { return engine::Engine::Current()->GetRandom(); }

engine::Transform* EffectParent(const PSManager* ps) {
    return ps && ps->parent ? ps->parent->GetTransform() : nullptr;
}

}  // namespace

// Only the start of the name counts, so "Brick_big2" is Big too. A name that matches nothing is
// Other, for which Finish neither pays nor removes.
BrickKind Brick::KindOf(std::string_view name) noexcept {
    if (name.starts_with("Brick_normal")) return BrickKind::Normal;
    if (name.starts_with("Brick_star")) return BrickKind::Star;
    if (name.starts_with("Brick_big")) return BrickKind::Big;
    if (name.starts_with("Brick_high")) return BrickKind::High;
    return BrickKind::Other;
}

BrickKind Brick::Kind() const { return KindOf(GetGameObject()->GetName()); }

void Brick::OnEnable() {
    // A pooled brick comes back with the flag still set from its last break and would ignore every
    // hit without this.
    broken_ = false;
    StartRoutine(Initialise(), "Initialise");
}

void Brick::Start() { psManager = PSManager::Instance(); }

engine::Routine Brick::Initialise() {
    // The spawner writes the health just after taking the brick out.
    co_await engine::WaitSeconds{kInitSeconds};
    if (auto* text = healthText.Get()) text->text = Conversion::StringUnitBrick(healthInt);
    // Value pays by this figure, because the health left is zero or less by the time a brick is
    // paid.
    totalHealth = healthInt;
}

void Brick::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* ball = collision.gameObject;
    auto* atk = ball ? ball->GetComponent<BallAtk>() : nullptr;
    if (!atk) return;  // only balls hurt bricks
    Hit(atk->atk, ball->GetTransform());
}

void Brick::DoHit(float atk) { Hit(atk, nullptr); }

// A null contact means a hit without a ball: it costs health, but shows no flash or spark and
// plays no sound unless it breaks the brick.
void Brick::Hit(float atk, engine::Transform* contact) {
    // More balls can touch a brick that has just broken; without this test it would be paid for
    // again.
    if (broken_) return;
    healthInt -= atk;
    if (healthInt > 0.0f) {
        if (contact) BrickAttacked(contact);
    } else {
        BrickDestroied();
    }
    // Written before Finish, which may give a High brick the health of a fresh cell; Initialise
    // writes that text later.
    if (auto* text = healthText.Get()) text->text = Conversion::StringUnitBrick(healthInt);
    if (healthInt <= 0.0f) Finish();
}

// Runs after BrickDestroied, whose effects still need the brick's place and height before it is
// removed or shrunk.
void Brick::Finish() {
    switch (Kind()) {
        case BrickKind::Normal:
            RotateFort();
            PayGold();
            broken_ = true;
            // A brick that is no longer active is not given to the pool.
            if (GetGameObject()->IsActiveInHierarchy()) Pool::Give(GetGameObject());
            break;
        // A star pays no gold; its reward goes through DestroyBoss.
        case BrickKind::Star:
            RotateFort();
            if (FlyDiamond* fly = FlyDiamond::Instance()) fly->DestroyBoss(GetTransform(), 1);
            Leave();
            break;
        case BrickKind::Big:
            RotateFort();
            PayGold();
            Leave();
            break;
        case BrickKind::High:
            RotateFort();
            PayGold();
            // The height in cells decides: 1.0 leaves, 2.0 loses a cell. The limit of 1.2 leaves
            // room for a scale that is not exactly one cell.
            if (GetTransform()->GetLocalScale().y / kCellHeight <= 1.2f) Leave();
            else LoseCell();
            break;
        case BrickKind::Other: break;
    }
}

// The end for kinds that are not pooled. The flag is set first, so a hit that still arrives before
// the object is gone does nothing.
void Brick::Leave() {
    broken_ = true;
    engine::Engine::Current()->Destroy(GetGameObject());
}

// Makes a High brick one cell shorter and gives it new health. It stays unbroken, so DoHit can
// still hurt it while it shrinks.
void Brick::LoseCell() {
    engine::Transform* t = GetTransform();
    auto* collider = GetGameObject()->GetComponent<engine::Collider>();
    if (collider) collider->isTrigger = true;  // balls pass through while it shrinks
    engine::Tweens::DoScaleY(t, t->GetLocalScale().y - kCellHeight, kCellSeconds);
    engine::Handle<engine::Collider> solid(collider);
    // The centre sinks by half of what the height loses, which keeps the bottom in place: from 3
    // cells to 2, the height drops by one cell and the centre by half a cell.
    engine::Tweens::DoLocalMoveY(t, t->GetLocalPosition().y - kCellHeight * 0.5f, kCellSeconds).OnComplete([solid] {
        if (engine::Collider* c = solid.Get()) c->isTrigger = false;
    });
    // A fresh cell, as it comes from the generator (without the spawner's halving).
    if (BrickGenerate* generator = BrickGenerate::Instance()) healthInt = generator->GetCellHealth();
    // Initialise runs again so that totalHealth and the text follow the new cell; otherwise its
    // break would be paid by the old cell's health.
    StopRoutine("Initialise");
    StartRoutine(Initialise(), "Initialise");
}

// Full health times a rate picked by maxFortLv: 200 health at a rate of 0.5 is worth 100. The
// clamp keeps the index inside the table, so a stored 0 reads the first entry just as 1 does.
// Without a generator the value is 0.
float Brick::Value() const {
    const BrickGenerate* generator = BrickGenerate::Instance();
    if (!generator) return 0.0f;
    const int m = std::clamp(GamePrefs::GetInt(RecorderKey::maxFortLv), 1, BrickGenerate::kRewardLevels);
    return totalHealth * static_cast<float>(generator->rewardOneHealth[static_cast<std::size_t>(m - 1)]);
}

void Brick::PayGold() const {
    FlyDiamond* fly = FlyDiamond::Instance();
    if (!fly) return;
    const float value = Value();
    const float quarter = value * 0.25f;
    // A value of 40 is passed on as its quarter, 10, with the last flag set. A value of 3 has a
    // quarter of 0.75, below 1, and is passed whole with the flag clear.
    if (quarter >= 1.0f) fly->DestroyBrick(quarter, true, true);
    else fly->DestroyBrick(value, true, false);
}

void Brick::PlayHitSound() {
    AudioManager* audio = AudioManager::Instance();
    if (Rng().Range(0, 50) == 0) {
        if (audio) audio->PlayAudio("atk");
    } else if (Rng().Range(0, 50) == 1) {
        if (audio) audio->PlayAudio("atk2");
    }
}

void Brick::BrickAttacked(engine::Transform* trans) {
    if (!brickShadow.empty())
        if (engine::GameObject* flash = engine::Engine::Current()->GetTemplates().Instantiate(brickShadow, GetTransform())) {
            engine::Transform* ft = flash->GetTransform();
            ft->SetLocalPosition(glm::vec3(0.0f));
            ft->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // The flash is a child of the brick and may be gone with it before the tween ends,
            // hence the handle.
            engine::Handle<engine::GameObject> h(flash);
            engine::Tweens::DoScale(ft, kFlashScale, kFlashSeconds).OnComplete([h] {
                if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
            });
            if (auto* look = flash->GetComponentInChildren<engine::Renderer>(true)) Fade::MaterialAlpha(look, kFlashAlpha, kFlashSeconds);
        }
    // The ball's position stands in for the point of contact; without a ball the effect appears at
    // the brick.
    const glm::vec3 at = trans ? trans->GetPosition() : GetTransform()->GetPosition();
    // A star's spark is made from a template and has to be destroyed after its 2 s; the other
    // kinds take theirs from a pool.
    if (Kind() == BrickKind::Star) {
        if (engine::GameObject* fx = engine::Engine::Current()->GetTemplates().Instantiate(atkStar, GetTransform())) {
            fx->GetTransform()->SetPosition(at);
            engine::Handle<engine::GameObject> h(fx);
            Invoke("", kEffectSeconds, [h] {
                if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
            });
        }
    } else {
        Pool::Take(kHitPool, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EffectParent(psManager.Get()));
    }
    PlayHitSound();
}

void Brick::BreakEffect(float scale, float lift) const {
    const glm::vec3 at = GetTransform()->GetPosition() + glm::vec3(0.0f, 0.5f + lift, 0.0f);
    // The scale is written on every take, since a pooled effect may still have the size 2 of a Big
    // brick.
    if (engine::GameObject* fx = Pool::Take(kBreakPool, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EffectParent(psManager.Get())))
        fx->GetTransform()->SetLocalScale(glm::vec3(scale));
}

void Brick::BrickDestroied() {
    const glm::vec3 position = GetTransform()->GetPosition();
    switch (Kind()) {
        case BrickKind::Normal: BreakEffect(1.0f, 0.0f); break;
        case BrickKind::Star: {
            PSManager* ps = psManager.Get();
            engine::GameObject* fx = engine::Engine::Current()->GetTemplates().Instantiate(destroyStar, EffectParent(ps));
            if (fx) {
                fx->GetTransform()->SetPosition(position);
                // The brick goes now; the effect's holder times it out.
                engine::Handle<engine::GameObject> h(fx);
                auto end = [h] {
                    if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
                };
                // The delayed call belongs to the manager because the brick's own would not
                // outlast it. With no manager to time the effect, it is removed at once.
                if (ps) ps->Invoke("", kEffectSeconds, end);
                else end();
            }
            break;
        }
        case BrickKind::Big:
            BreakEffect(2.0f, 0.0f);
            if (BrickGenerate* generator = BrickGenerate::Instance()) generator->GenerateDiffuseBrick(position);
            break;
        // With 3 cells the lift is -0.5 * (3 - 1), one cell height down from the centre; with 1
        // cell it is 0.
        case BrickKind::High:
            // At the level of the bottom cell.
            BreakEffect(1.0f, -kCellHeight * 0.5f * (GetTransform()->GetLocalScale().y / kCellHeight - 1.0f));
            break;
        case BrickKind::Other: break;
    }
    BreakFollowUps(GetTransform());
}

void Brick::BreakFollowUps(engine::Transform* at) {
    MultiHaptic::HapticLight();
    // Without a BrickMesh, or at a nearest distance of zero or less, a running alarm goes on.
    if (BrickMesh* mesh = BrickMesh::Instance(); mesh && mesh->GetNearestDistance() > 0.0f)
        if (Alarm* alarm = Alarm::Instance()) alarm->StopAlarm();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("brick");
    PlayHitSound();
    if (LineGold* line = LineGold::Instance()) line->GenerateLine(at);
}

void Brick::RotateFort() {
    TankController::ReaimFrontRow();
}

// Clears a brick that was not shot down: no break sounds, no re-aiming and no diffuse bricks from
// a Big one. A High brick goes whole instead of cell by cell. Stars and Others leave without
// effect or pay.
void Brick::AllDestroied() {
    if (broken_) return;
    const BrickKind kind = Kind();
    if (kind == BrickKind::Star || kind == BrickKind::Other) {
        Leave();
        return;
    }
    BreakEffect(kind == BrickKind::Big ? 2.0f : 1.0f, 0.0f);
    // Damage already done does not lower this pay, as Value uses the full health; for a High brick
    // that is the health of its current cell.
    if (PiggyGold* piggy = PiggyGold::Instance()) piggy->GetGold(Value());
    if (kind == BrickKind::Normal) {
        broken_ = true;
        Pool::Give(GetGameObject());
    } else {
        Leave();
    }
}

// Removes the brick without effect, sound or pay. Only the Normal kind goes back to the pool.
void Brick::BattleDestroied() {
    if (Kind() == BrickKind::Normal) {
        broken_ = true;
        Pool::Give(GetGameObject());
    } else {
        Leave();
    }
}

void Brick::Describe(nlohmann::json& out) const {
    out["healthInt"] = healthInt;
    out["totalHealth"] = totalHealth;
    // Not a whole number while LoseCell's tween runs, such as 2.5 on the way from 3 to 2.
    out["cells"] = GetTransform()->GetLocalScale().y / kCellHeight;
}

}  // namespace bulwark
