/*
 * Feeds bricks into the battle from one endless routine that alternates their direction and raises
 * their hit points in steps. GenerateBrick fixes the base power from `main` and restarts the
 * routine; StopGenerate ends it. `main` therefore has to be set before GenerateBrick, as
 * BattleFort::GenerateIoFort does, since a later change does not reach the running routine.
 */
#include "game/modes/BattleBrickGenerate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"
#include "game/board/FortManager3D.h"
#include "game/board/Plantform3D.h"
#include "game/combat/ShootBall3D.h"
#include "game/modes/BattleBrick.h"

#include <nlohmann/json.hpp>

namespace bulwark {

BattleBrickGenerate* BattleBrickGenerate::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BattleBrickGenerate>() : nullptr;
}

void BattleBrickGenerate::Awake() { engine::Engine::Current()->RegisterInstance(this); }

float BattleBrickGenerate::PowerOfLevel(int level) {
    const FortManager3D* manager = FortManager3D::Instance();
    if (!manager || level < 1 || level > manager->FortCount()) return 0.0f;
    const std::size_t i = static_cast<std::size_t>(level - 1);
    // Levels count from 1 and the tables from 0. A rate of 0 or a table too short yields 0 instead
    // of a bad division; an attack of 30 with a rate of 0.5 gives 60.
    if (i < manager->fortBaseAtk.size() && i < manager->fortBaseRate.size() && manager->fortBaseRate[i] > 0.0f)
        return manager->fortBaseAtk[i] / manager->fortBaseRate[i];
    return 0.0f;
}

float BattleBrickGenerate::GetMaxPower() const { return PowerOfLevel(main); }

// Repeats the additions of Generate one by one, because rounding decides which brick near the 40th
// first passes 2. RampAfter(0) is 1 and RampAfter(100) is 2; the two loops must stay alike.
float BattleBrickGenerate::RampAfter(int count) {
    float t = 0.0f;
    float f = 1.0f;
    for (int i = 0; i < count; ++i) {
        t += kInterval;
        if (t > 2.0f) {
            t = 0.0f;
            f += 0.5f;
        }
    }
    return f;
}

void BattleBrickGenerate::GenerateBrick() {
    maxPower = GetMaxPower();
    // Stopping the previous run first keeps two routines from placing bricks side by side.
    StopRoutine(routine_);
    generated = 0;
    routine_ = StartRoutine(Generate(), "Generate");
}

void BattleBrickGenerate::StopGenerate() { StopRoutine(routine_); }

engine::Routine BattleBrickGenerate::Generate() {
    float t = 0.0f;
    float f = 1.0f;
    for (;;) {
        engine::GameObject* under = parent.Get();
        engine::GameObject* go = under ? engine::Engine::Current()->GetTemplates().Instantiate(brick, under->GetTransform()) : nullptr;
        if (go) {
            if (auto* b = go->GetComponent<BattleBrick>()) {
                b->moveToMe = moveToMe;
                // A power of 100 gives bricks of 20 at first, 30 after the first raise and 40
                // after the second.
                b->healthInt = maxPower / 5.0f * f;
            }
            if (!moveToMe && ioMat)
                for (auto* look : go->GetComponentsInChildren<engine::MeshRenderer>(true)) look->SetSharedMaterial(ioMat);
            ++generated;
        }
        // Direction and ramp move on even if no brick could be placed; only `generated` counts
        // real ones.
        moveToMe = !moveToMe;
        t += kInterval;
        if (t > 2.0f) {
            t = 0.0f;
            f += 0.5f;
        }
        co_await engine::WaitSeconds{kInterval};
    }
}

void BattleBrickGenerate::Describe(nlohmann::json& out) const {
    out["generating"] = IsGenerating();
    out["moveToMe"] = moveToMe;
    out["main"] = main;
    out["maxPower"] = maxPower;
    out["generated"] = generated;
}

}  // namespace bulwark
