/*
 * Drops the skill's bomb and deals its blast. DoBomb either removes a bomb that is switched off,
 * or lands it, spends the charge through Pepper and starts DelayBomb, which hits the zombies in
 * range and then removes the bomb. Damage scales with the level and a buff.
 */
#include "game/combat/PepperBomb.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/resources/Templates.h"
#include "game/board/ShopManager.h"
#include "game/combat/BrickGenerate.h"
#include "game/combat/ClipSound.h"
#include "game/combat/Pepper.h"
#include "game/combat/Zombie.h"
#include "game/progression/League.h"
#include "game/progression/SelectBuffPop.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace bulwark {

// The flag is what DoBomb tests at release; the model's visibility just follows it.
void PepperBomb::SetEnable(bool _enable) {
    isEnable = _enable;
    if (auto* model = pepperModel.Get()) model->SetActive(_enable);
}

void PepperBomb::Vanish() {
    GetGameObject()->SetActive(false);
    engine::Engine::Current()->Destroy(GetGameObject());
}

void PepperBomb::DoBomb() {
    StopAllRoutines();
    if (!isEnable) {
        Vanish();
        return;
    }
    engine::Transform* t = GetTransform();
    // Undoes the hover offset added while dragging: ground point (3, 0, -40) hovers at (3, 10,
    // -20) and lands at (3, 0, -40) again.
    t->SetPosition(t->GetPosition() - glm::vec3(0.0f, Pepper::kHoverUp, Pepper::kHoverBack));
    float fall = 0.0f;
    if (auto* animator = animation.Get()) {
        animator->Play("Skill");
        fall = animator->GetStateLength("Skill");
    }
    // The charge is spent only past the `isEnable` test, so a bomb that is switched off costs
    // nothing.
    if (auto* pepper = Pepper::Instance()) pepper->OnUsePepper();
    StartRoutine(DelayBomb(fall - kBlastLeadSeconds), "DelayBomb");
}

float PepperBomb::Damage(int level) {
    if (level > kTopDamageLevel) {
        engine::Log::Warning("pepper level " + std::to_string(level) + " is past the league targets; the blast deals the damage of level " +
                             std::to_string(kTopDamageLevel));
        level = kTopDamageLevel;
    }
    // Together with the upper limit this keeps the table index in range and the divisor below at
    // 47 or more.
    level = std::max(level, 0);
    const auto index = static_cast<std::size_t>(level);
    const League* league = League::Instance();
    const float target = league ? league->leagueTarget[index] : 3.0f * ShopManager::BasePrice(level);
    const float t = target / (47.0f * static_cast<float>(level) + 47.0f);
    // Adds up to 4/3 of t. At level 1 a target of 940 gives t = 940 / 94 = 10 and a base of about
    // 13.3; a buff of 50 raises that to 20.
    const float base = t / 3.0f + 2.0f * (1.5f * t / 3.0f);
    return (SelectBuffPop::GetBuffValue(SelectBuffPop::kPepperDamage) / 100.0f + 1.0f) * base;
}

engine::Routine PepperBomb::DelayBomb(float _delay) {
    co_await engine::WaitSeconds{_delay};
    const glm::vec3 at = GetTransform()->GetPosition();
    engine::Engine::Current()->GetTemplates().Instantiate(bombEffect, at + glm::vec3(0.0f, 2.0f, 0.0f),
                                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float damage = Damage(level);
    // Every victim is chosen before the first is hit: a kill changes the zombie list.
    std::vector<engine::Handle<Zombie>> victims;
    if (auto* generator = BrickGenerate::Instance())
        for (const auto& h : generator->Zombies())
            if (Zombie* z = h.Get(); z && glm::distance(z->GetTransform()->GetPosition(), at) <= radius) victims.push_back(h);
    for (const auto& h : victims) {
        // Resolved again, because an earlier hit may have removed this zombie.
        if (Zombie* z = h.Get()) {
            z->OnHit(damage);
            z->OnBombSelect(false);
        }
    }
    PlayClip(bombClip);
    // Comes last, as it destroys the object this routine works on.
    Vanish();
}

engine::Routine PepperBomb::CheckZombies() {
    for (;;) co_await engine::WaitSeconds{0.1f};
}

void PepperBomb::Describe(nlohmann::json& out) const {
    out["isEnable"] = isEnable;
    out["level"] = level;
    out["radius"] = radius;
}

}  // namespace bulwark
