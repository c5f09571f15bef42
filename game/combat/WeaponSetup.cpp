/*
 * Equips a fort template from the art kit's parts for its level. The mesh goes on first, then one
 * muzzle object per barrel and the flash are created under the model, and the weapon kind at last
 * selects the pool or beam and the sound.
 */
#include "game/combat/WeaponSetup.h"

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "game/art/FortArt.h"
#include "game/art/Sounds.h"
#include "game/combat/CombatArt.h"
#include "game/combat/CombatTemplates.h"
#include "game/combat/ShootBall3D.h"
#include "game/combat/TankAnimation.h"

#include <memory>
#include <string>

namespace bulwark {

namespace {
constexpr float kBombKeyFrame = 0.5f;
}

// Expects a weapon whose `bulletGenerate` is empty: muzzles are appended, so a second call would
// add to those of the first.
void WeaponSetup::Apply(engine::Scene& scene, engine::GameObject& model, ShootBall3D& weapon, TankAnimation& ani,
                        int level) {
    art::FortParts parts = art::FortModel(level);
    // The model: the base and the turret in one mesh (the whole fort turns with its root).
    CombatArt::AttachMesh(model, std::make_shared<engine::Mesh>(parts.Combined()));
    // Casts by number, so the kit's weapon kinds and `Bullet` have to keep matching values.
    weapon.bulletType = static_cast<Bullet>(static_cast<int>(parts.weapon));
    for (std::size_t i = 0; i < parts.muzzles.size(); ++i) {
        engine::GameObject* muzzle = scene.CreateGameObject("bulletGenerate" + std::to_string(i), model.GetTransform());
        // Muzzle offsets count from the turret pivot: a pivot at y 2 and a muzzle at y 0.5 give a
        // local y of 2.5.
        muzzle->GetTransform()->SetLocalPosition(parts.turretPivot + parts.muzzles[i]);
        weapon.bulletGenerate.emplace_back(muzzle);
    }
    // The balls leave from the first barrel, and from the second on forts that have one.
    if (!weapon.bulletGenerate.empty()) weapon.generagePos = weapon.bulletGenerate.front();
    // A third barrel would get its muzzle object but no firing position of its own here.
    if (weapon.bulletGenerate.size() >= 2) {
        weapon.generagePos2 = weapon.bulletGenerate[1];
        weapon.shootDouble = true;
    }
    weapon.ball = "ball" + std::to_string(level);
    engine::GameObject* flash = scene.CreateGameObject("fireParticle", model.GetTransform());
    flash->GetTransform()->SetLocalPosition(parts.turretPivot + parts.muzzleOffset);
    flash->SetActive(false);
    weapon.fireParticle = flash;
    switch (weapon.bulletType) {
        case Bullet::FireLine:
            weapon.poolName = CombatTemplates::kFireLinePool;
            weapon.shootAudio = std::string(art::clip::fortShotLine);
            break;
        case Bullet::Bezier:
            weapon.poolName = CombatTemplates::kBombPool;
            weapon.shootAudio = std::string(art::clip::fortShotBezier);
            ani.attackKeyFrameTime = kBombKeyFrame;
            break;
        case Bullet::Laser:
            weapon.bulletPrefab = CombatTemplates::kLaserBeam;
            weapon.shootAudio = std::string(art::clip::fortShotLaser);
            break;
    }
}

}  // namespace bulwark
