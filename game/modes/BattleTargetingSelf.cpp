/*
 * Turns presses into shots and bar charge. OnEnable collects the weapons of the forts standing at
 * that moment, so the forts must be placed before the tap area is enabled. Each press fires them,
 * then works on downBowFloat of the shared PKSlider, whose value decides when the power mode
 * starts and ends.
 */
#include "game/modes/BattleTargetingSelf.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/combat/Pool.h"
#include "game/combat/ShootBall3D.h"
#include "game/modes/BattleFort.h"
#include "game/modes/PKSlider.h"

#include <nlohmann/json.hpp>

namespace bulwark {

BattleTargetingSelf* BattleTargetingSelf::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BattleTargetingSelf>() : nullptr;
}

bool BattleTargetingSelf::IsBowing() {
    const BattleTargetingSelf* self = Instance();
    return self && self->bowing;
}

void BattleTargetingSelf::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void BattleTargetingSelf::OnEnable() {
    shootBall3d.clear();
    if (const BattleFort* forts = BattleFort::Instance())
        for (ShootBall3D* weapon : forts->PlayerWeapons()) shootBall3d.emplace_back(weapon);
    bowing = false;
}

void BattleTargetingSelf::OnPointerDown(const engine::PointerEvent& e) { Press(e.position); }

void BattleTargetingSelf::Press(const glm::vec2& screen) {
    for (const auto& h : shootBall3d)
        if (ShootBall3D* weapon = h.Get()) weapon->BattleShoot();
    PKSlider* bar = PKSlider::Instance();
    // Without a bar the press still shoots but charges nothing.
    if (!bar) return;
    // A low bar does not end the mode by itself; it takes a press to notice it. The same press
    // then goes on to charge the bar, since bowing is now false.
    if (bar->downBowFloat < kEmpty) {
        bowing = false;
        bar->BowGettingColor();
    }
    if (bar->downBowFloat < kFull && !bowing) {
        bar->downBowFloat += kCharge;
        engine::GameObject* parent = circleParent.Get();
        if (engine::GameObject* mark = Pool::Take("circle", glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                  parent ? parent->GetTransform() : nullptr)) {
            engine::Scene* scene = GetGameObject()->GetScene();
            engine::GameObject* canvasGo = scene ? scene->Find("Canvas") : nullptr;
            auto* canvasRect = canvasGo ? canvasGo->GetComponent<engine::RectTransform>() : nullptr;
            const auto* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
            // Zero is kept when the scene has no Canvas rect, which puts the mark at its parent's
            // origin.
            glm::vec2 local(0.0f);
            if (canvasRect)
                engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, screen, canvas ? canvas->worldCamera.Get() : nullptr, local);
            mark->GetTransform()->SetLocalPosition(glm::vec3(local, 0.0f));
            mark->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        // Reached only by a press that finds the bar at about 0.935 or more: 0.94 + 0.065 = 1.005
        // starts the mode, 0.93 + 0.065 = 0.995 does not.
        if (bar->downBowFloat >= 1.0f) {
            bowing = true;
            bar->BowLosingColor();
        }
    }
}

void BattleTargetingSelf::Describe(nlohmann::json& out) const {
    out["bowing"] = bowing;
    out["forts"] = shootBall3d.size();
}

}  // namespace bulwark
