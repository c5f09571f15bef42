/*
 * Runs a beam between two objects: Update keeps its ends on them each frame, while the Hurt
 * routine deals damage at intervals. Both lead to End when the target is lost, and Hurt also when
 * its own hit kills; End hides the beam and reports the muzzle index through the callback. A new
 * Init can then reuse the same object.
 */
#include "game/combat/LaserBullet.h"

#include "engine/render/LineRenderer.h"
#include "game/board/ShootShop3D.h"
#include "game/combat/ShotDamage.h"

#include <nlohmann/json.hpp>

namespace bulwark {

void LaserBullet::Init(float _damage, int _index, ZombieRef _target, engine::GameObject* _start,
                       engine::GameObject* _end, std::function<void(int)> _onTargetDie) {
    damage = _damage;
    startTrans = _start;
    endTrans = _end;
    index = _index;
    target = _target;
    onTargetDie_ = std::move(_onTargetDie);
    canStart = true;
    if (!endTrans || !target) return;
    Show();
    // Places the beam now, so it does not first appear at the points of its previous use.
    Follow();
    // Comes after Show, since the ticks do not survive a hidden object.
    StartRoutine(Hurt(), "Hurt");
}

void LaserBullet::Show() {
    if (auto* s = startEffect.Get()) s->SetActive(true);
    if (auto* e = endEffect.Get()) e->SetActive(true);
    GetGameObject()->SetActive(true);
}

void LaserBullet::Hide() {
    if (auto* s = startEffect.Get()) s->SetActive(false);
    if (auto* e = endEffect.Get()) e->SetActive(false);
    GetGameObject()->SetActive(false);
}

void LaserBullet::End() {
    canStart = false;
    target.Reset();
    // Taken out first: the fort's action may start the next beam at once.
    auto action = std::move(onTargetDie_);
    onTargetDie_ = nullptr;
    // Hidden before the action runs; the other way round, a beam started inside the action would
    // be hidden again.
    Hide();
    if (action) action(index);
}

engine::Routine LaserBullet::Hurt() {
    for (;;) {
        const auto* shop = ShootShop3D::Instance();
        // Waiting comes first, so the first damage lands one interval after the start. The
        // interval is read anew each round, so a changed speed counts from the next wait; without
        // a shop it is 1 second.
        co_await engine::WaitSeconds{shop ? shop->speed : 1.0f};
        // Looked up again after each wait, because the zombie may have gone in the meantime.
        Zombie* zombie = target.Get();
        if (!zombie) {
            End();
            co_return;
        }
        ShotDamage::Hit(*zombie, damage);
        if (zombie->State() == LogicState::DEAD) {
            End();
            co_return;
        }
    }
}

void LaserBullet::Follow() {
    // An end whose object is gone keeps its last known point.
    if (auto* s = startTrans.Get()) point0 = s->GetTransform()->GetPosition();
    if (auto* e = endTrans.Get()) point1 = e->GetTransform()->GetPosition();
    if (auto* s = startEffect.Get()) s->GetTransform()->SetPosition(point0);
    if (auto* e = endEffect.Get()) e->GetTransform()->SetPosition(point1);
    if (auto* line = GetGameObject()->GetComponent<engine::LineRenderer>()) {
        line->SetPosition(0, point0);
        line->SetPosition(1, point1);
    }
}

void LaserBullet::Update() {
    // A muzzle whose fort went, or a target that was destroyed or went back to its pool,
    // ends the beam here rather than at the next tick.
    if (!startTrans || !endTrans || !target || !endTrans->IsActiveInHierarchy()) {
        // End clears canStart and hides the object, so the same beam is not ended again on later
        // frames.
        if (canStart || GetGameObject()->IsActiveSelf()) End();
        return;
    }
    Follow();
}

void LaserBullet::Describe(nlohmann::json& out) const {
    out["canStart"] = canStart;
    out["damage"] = damage;
}

}  // namespace bulwark
