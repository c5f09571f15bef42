#include "game/board/ShootShop3D.h"

#include "engine/core/Engine.h"
#include "game/board/FortGenerate3D.h"
#include "game/board/FortLvPanel.h"
#include "game/board/FortManager3D.h"
#include "game/board/Plantform3D.h"

#include <nlohmann/json.hpp>

namespace bulwark {

ShootShop3D* ShootShop3D::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<ShootShop3D>() : nullptr;
}

void ShootShop3D::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void ShootShop3D::Start() {
    fortGenerate = FortGenerate3D::Instance();
    plantform = Plantform3D::Instance();
    fortManager = FortManager3D::Instance();
    if (auto* holder = fortManager.Get(); holder && !holder->forts.empty()) targetFort = holder->forts.front();
    if (auto* panel = FortLvPanel::Instance()) panel->JieSuo();
}

void ShootShop3D::StartSpeedUp() {
    speed = 0.5f;
    speedUp = true;
    if (auto* board = Plantform3D::Instance()) board->SpeedUp();
}

void ShootShop3D::StopSpeedUp() {
    speedUp = false;
    speed = 1.0f;
    if (auto* board = Plantform3D::Instance()) board->StopSpeedUp();
}

void ShootShop3D::Describe(nlohmann::json& out) const {
    out["speed"] = speed;
    out["speedUp"] = speedUp;
}

}  // namespace bulwark
