#include "game/combat/BrickFire.h"

#include "engine/core/Engine.h"
#include "game/board/Plantform3D.h"
#include "game/board/TankMerge3D.h"
#include "game/combat/Brick.h"
#include "game/combat/ShootBall3D.h"

#include <nlohmann/json.hpp>

namespace bulwark {

BrickFire* BrickFire::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<BrickFire>() : nullptr;
}

void BrickFire::Awake() { engine::Engine::Current()->RegisterInstance(this); }

bool BrickFire::AimsAtBricks(const engine::GameObject& fort) {
    const BrickFire* fire = Instance();
    const auto* board = Plantform3D::Instance();
    if (!fire || !fire->firing_ || !board) return false;
    for (std::size_t i = kFirstFiringSlot; i < board->plantforms_go.size(); ++i)
        if (board->plantforms_go[i].Get() == &fort) return true;
    return false;
}

void BrickFire::Start() {
    InvokeRepeating("Check", kCheckSeconds, kCheckSeconds, [this] { Check(); });
}

void BrickFire::Check() {
    const bool bricks = engine::Engine::Current()->FindWithTag("Brick") != nullptr;
    auto* board = Plantform3D::Instance();
    if (!board || bricks == firing_) {
        if (bricks && board) StartLoops(*board);  // forts merged or moved onto the row join in
        return;
    }
    firing_ = bricks;
    // The front row turns to the bricks, or back to the zombies.
    Brick::RotateFort();
    StartLoops(*board);
}

void BrickFire::StartLoops(Plantform3D& board) {
    const bool bricks = firing_;
    const auto forts = board.plantforms_go;
    for (std::size_t i = 0; i < forts.size(); ++i) {
        engine::GameObject* go = forts[i].Get();
        auto* merge = go ? go->GetComponent<TankMerge3D>() : nullptr;
        ShootBall3D* weapon = merge ? merge->shootBall.Get() : nullptr;
        if (!weapon) continue;
        // A fort merged or moved onto a firing slot joins in; one moved away stops.
        if (bricks && static_cast<int>(i) >= kFirstFiringSlot) weapon->StartShoot();
        else if (weapon->IsShootingBalls()) weapon->StopShootBalls();
    }
}

void BrickFire::Describe(nlohmann::json& out) const { out["firing"] = firing_; }

}  // namespace bulwark
