/*
 * Runs one brick from its fall to its end. The first contact with the floor tags it and settles it
 * by tween, after which its rigidbody is dropped and a chain of equal tweens carries it along
 * local z. Balls reach it through OnCollisionEnter, and TakeBall decides by the ball's tag and the
 * brick's direction whether hit points are lost. `gone_` is the shared end mark: once set, later
 * balls and steps are ignored while the object waits to be destroyed.
 */
#include "game/modes/BattleBrick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMesh.h"
#include "game/combat/BallAtk.h"
#include "game/combat/Fade.h"
#include "game/combat/Pool.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Conversion.h"
#include "game/foundation/MultiHaptic.h"
#include "game/foundation/PSManager.h"
#include "game/modes/Battle.h"
#include "game/modes/BattleAlarm.h"

#include <nlohmann/json.hpp>

namespace bulwark {

namespace {

constexpr const char* kHitPool = "AtkPS";
constexpr const char* kBreakPool = "DestroyPS";

engine::Transform* EffectParent() {
    PSManager* ps = PSManager::Instance();
    return ps ? ps->GetTransform() : nullptr;
}

// Takes an effect from the named pool, placed under the PSManager, and hands it to that manager's
// DestroyGO.
void Burst(const char* pool, const glm::vec3& at) {
    engine::GameObject* fx = Pool::Take(pool, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EffectParent());
    if (fx)
        if (PSManager* ps = PSManager::Instance()) ps->DestroyGO(fx);
}

}  // namespace

void BattleBrick::Start() {
    psManager = PSManager::Instance();
    UpdateLabel();
}

void BattleBrick::UpdateLabel() {
    if (engine::TextMesh* label = healthText.Get()) label->text = Conversion::StringUnitBrick(healthInt);
}

// Balls are tested before the floor, so a brick can be hurt while it is still falling. A ball
// without a BallAtk counts as a hit of 0, which still shows the burst.
void BattleBrick::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || gone_) return;
    if (other->GetLayer() == kBallLayer) {
        const auto* atk = other->GetComponent<BallAtk>();
        TakeBall(other->GetTag(), atk ? atk->atk : 0.0f, other->GetTransform()->GetPosition());
        return;
    }
    if (!onFloor && other->GetTag() == "floor") Land();
}

void BattleBrick::Land() {
    // Set before the tweens begin, so further floor contacts during the 0.5 s of settling do not
    // start a second landing.
    onFloor = true;
    GetGameObject()->SetTag("Brick");
    engine::Transform* t = GetTransform();
    engine::Handle<BattleBrick> self(this);
    engine::Tweens::DoLocalMoveY(t, kLandedHeight, 0.5f);
    engine::Tweens::DoLocalRotate(t, glm::vec3(0.0f), 0.5f).OnComplete([self] {
        BattleBrick* b = self.Get();
        if (!b) return;
        // From here on tweens alone move the brick; a body left in place would let physics pull
        // against them.
        if (auto* body = b->GetGameObject()->GetComponent<engine::Rigidbody>()) engine::Engine::Current()->Destroy(body);
        b->stepping_ = true;
        b->Step();
    });
}

// Each step aims from the current z and starts the next on completion, so the walk has no fixed
// end: 0, 5, 10 and so on towards the player, 0, -5, -10 the other way. Linear easing keeps the
// joined steps at one speed, 5 / 0.6 or about 8.3 units a second.
void BattleBrick::Step() {
    engine::Transform* t = GetTransform();
    engine::Handle<BattleBrick> self(this);
    const float to = t->GetLocalPosition().z + (moveToMe ? kStep : -kStep);
    engine::Tweens::DoLocalMoveZ(t, to, kStepSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (BattleBrick* b = self.Get(); b && !b->gone_) b->Step();
    });
}

bool BattleBrick::TakeBall(const std::string& tag, float atk, const glm::vec3& at) {
    if (gone_) return false;
    // Each side defends its own end: only its balls hurt the bricks running to it.
    const bool hurts = moveToMe ? tag == "ownFort" : tag == "ioFort";
    // With 10 hit points and balls of 4 the brick goes to 6, then 2, and the third ball takes it
    // to -2 and destroys it. Exactly 0 is destroyed too.
    if (hurts) healthInt -= atk;
    if (hurts && healthInt <= 0.0f) {
        // A fatal hit returns early, so it shows the break burst instead of the hit burst and the
        // label is not redrawn.
        OnDestroied();
        gone_ = true;
        engine::Engine::Current()->Destroy(GetGameObject());
        return true;
    }
    if (hurts) {
        OnAttacked();
        UpdateLabel();
    } else {
        OnOtherAttacked();
    }
    Burst(kHitPool, at);
    HitSounds();
    return hurts;
}

// The second draw is made only if the first missed: "atk" has a chance of 1 in 50 and "atk2" 49/50
// × 1/50, or 1.96 %, so about 96 % of calls are silent.
void BattleBrick::HitSounds() {
    AudioManager* audio = AudioManager::Instance();
    engine::Random& random = engine::Engine::Current()->GetRandom();
    if (random.Range(0, 50) == 0) {
        if (audio) audio->PlayAudio("atk");
    } else if (random.Range(0, 50) == 1) {
        if (audio) audio->PlayAudio("atk2");
    }
}

// The pulse is a child copy that follows the brick, growing to 1.45 while it fades over the same
// 0.2 s, and then it is destroyed. An empty template name turns it off.
void BattleBrick::OnAttacked() {
    if (brickShadow.empty()) return;
    engine::GameObject* flash = engine::Engine::Current()->GetTemplates().Instantiate(brickShadow, GetTransform());
    if (!flash) return;
    engine::Transform* ft = flash->GetTransform();
    ft->SetLocalPosition(glm::vec3(0.0f));
    ft->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Handle<engine::GameObject> h(flash);
    engine::Tweens::DoScale(ft, 1.45f, 0.2f).OnComplete([h] {
        if (engine::GameObject* g = h.Get()) engine::Engine::Current()->Destroy(g);
    });
    if (auto* look = flash->GetComponentInChildren<engine::Renderer>(true)) Fade::MaterialAlpha(look, 0.25f, 0.2f);
}

void BattleBrick::OnDestroied() {
    Burst(kBreakPool, GetTransform()->GetPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
    MultiHaptic::HapticHeavy();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("brick");
    HitSounds();
    // The brick still counts in the distance tests: it goes at the end of the frame.
    const Battle* battle = Battle::Instance();
    BattleAlarm* alarm = BattleAlarm::Instance();
    // Only the alarm of the side this brick ran to can stop, and only if that side's distance
    // check gives more than 0.
    if (battle && alarm) {
        if (moveToMe) {
            if (battle->CheckAlarmDistance() > 0.0f) alarm->StopAlarm();
        } else {
            if (battle->CheckIOAlarmDistance() > 0.0f) alarm->IOStopAlarm();
        }
    }
    // Cleared after the distance tests, so the brick enters them still tagged. Without the tag,
    // BattleEndTrigger no longer lets it settle the battle.
    GetGameObject()->SetTag("Untagged");
}

// Unlike OnDestroied it leaves the alarms alone and gives no haptic. The early return keeps a
// brick already destroyed by a ball from bursting twice.
void BattleBrick::DestroyThis() {
    if (gone_) return;
    gone_ = true;
    Burst(kBreakPool, GetTransform()->GetPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
    GetGameObject()->SetTag("Untagged");
    engine::Engine::Current()->Destroy(GetGameObject());
}

void BattleBrick::Describe(nlohmann::json& out) const {
    out["onFloor"] = onFloor;
    out["moveToMe"] = moveToMe;
    out["healthInt"] = healthInt;
    out["stepping"] = stepping_;
}

}  // namespace bulwark
