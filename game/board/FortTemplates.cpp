/*
 * Registers a builder for each fort level and converts between template paths and levels. PathOf
 * and LevelOf share one prefix, so a path made by the first is readable by the second. WeaponOf
 * answers from the level table without building a fort, and BuildFort fills the weapon from the
 * same table.
 */
#include "game/board/FortTemplates.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/resources/Templates.h"
#include "game/board/BoardMeshes.h"
#include "game/board/TankMerge3D.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/TankAnimation.h"
#include "game/combat/TankController.h"
#include "game/combat/WeaponSetup.h"

#include <charconv>

namespace bulwark {

namespace {

constexpr std::string_view kPrefix = "Forts/Fort";

engine::GameObject* BuildFort(engine::Scene& scene, int level) {
    engine::GameObject* root = scene.CreateGameObject("Fort" + std::to_string(level));
    root->SetTag("fort");  // the level-pass curtain fades every fort
    auto* touch = root->AddComponent<engine::SphereCollider>();
    // With radius 1.7 the touch sphere spans heights -0.4 to 3.0 in the fort's own space.
    touch->center = {0.0f, 1.3f, 0.0f};
    touch->radius = 1.7f;

    engine::GameObject* model = scene.CreateGameObject("RealTank", root->GetTransform());
    BoardMeshes::Show(*model, engine::Engine::Current()->Get<BoardMeshes>().Fort(level));
    auto* animator = model->AddComponent<engine::Animator>();
    TankAnimation::AddFortStates(*animator);
    auto* ani = model->AddComponent<TankAnimation>();
    ani->animation = animator;
    auto* weapon = model->AddComponent<ShootBall3D>();
    const FortTemplateData data = FortTemplateData::Of(level);
    weapon->fortLv = level;
    weapon->shootRate = data.shootRate;
    weapon->shootAtack = data.shootAtack;
    weapon->ani = ani;
    WeaponSetup::Apply(scene, *model, *weapon, *ani, level);

    engine::GameObject* anchor = scene.CreateGameObject("lvAnchor", root->GetTransform());
    anchor->GetTransform()->SetLocalPosition({0.0f, 0.0f, -3.6f});

    // The weapon sits on the model child, merge and controller on the root. These links let merge
    // reach the weapon and the weapon reach the controller without a search.
    auto* merge = root->AddComponent<TankMerge3D>();
    merge->shootBall = weapon;
    auto* controller = root->AddComponent<TankController>();
    controller->lvAnchor = anchor;
    weapon->tController = controller;
    return root;
}

}  // namespace

void FortTemplates::Register(engine::Templates& templates) {
    // The level is captured by value because the builder outlives the loop variable.
    for (int level = 1; level <= kFortLevelCount; ++level)
        templates.Register(PathOf(level), [level](engine::Scene& scene) { return BuildFort(scene, level); });
}

std::string FortTemplates::PathOf(int level) { return std::string(kPrefix) + std::to_string(level); }

int FortTemplates::LevelOf(std::string_view path) {
    if (!path.starts_with(kPrefix)) return 0;
    const std::string_view digits = path.substr(kPrefix.size());
    int level = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The error code covers missing digits and overflow, the end test covers trailing characters:
    // "Forts/Fort7" gives 7, while "Forts/Fort", "Forts/Fort7x" and "Forts/Fort51" give 0.
    if (ec != std::errc() || end != digits.data() + digits.size() || level < 1 || level > kFortLevelCount) return 0;
    return level;
}

std::optional<FortTemplateData> FortTemplates::WeaponOf(std::string_view path) {
    const int level = LevelOf(path);
    // Needed because Of clamps: without this test an unknown path would read as level 1.
    if (level == 0) return std::nullopt;
    return FortTemplateData::Of(level);
}

}  // namespace bulwark
