/*
 * Checks the generated models of forts, zombies, props and lightning bolts by their geometry,
 * without rendering anything. The tests build meshes through the art functions and measure bounds,
 * vertex counts, signed volume and the places of joints and muzzles. Models that must be told
 * apart are reduced to a Signature, and LookAlike compares these pair by pair. The tests share no
 * state of their own, but the clamping test hooks the log while it runs.
 */
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "game/art/EffectArt.h"
#include "game/art/FortArt.h"
#include "game/art/ProjectileArt.h"
#include "game/art/PropArt.h"
#include "game/art/ZombieArt.h"
#include "tests/common/MeshChecks.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace bulwark::art;
using engine::Mesh;
using testing_mesh::SignedVolume;
using testing_mesh::WellFormed;

namespace {

// What a player takes in at a glance: the overall colour and the silhouette's size.
struct Signature {
    glm::vec3 meanColor{0.0f};
    glm::vec3 size{0.0f};
};

// The colour is averaged over vertices, not over surface area, so a finely divided part weighs
// more than a large plain one. The mesh must not be empty, since the sum is divided by the vertex
// count.
Signature SignatureOf(const Mesh& mesh) {
    Signature s;
    for (const auto& c : mesh.Colors()) s.meanColor += glm::vec3(c);
    s.meanColor /= static_cast<float>(mesh.VertexCount());
    s.size = mesh.GetBounds().Size();
    return s;
}

// Both colour and size must be close for two models to count as alike. With equal colours, a size
// difference of 0.06 along one axis is enough to tell them apart.
bool LookAlike(const Signature& a, const Signature& b) {
    return glm::length(a.meanColor - b.meanColor) < 0.03f && glm::length(a.size - b.size) < 0.05f;
}

float Volume(const Mesh& m) {
    const glm::vec3 s = m.GetBounds().Size();
    return s.x * s.y * s.z;
}

TEST(FortArt, EveryLevelAndWeaponGivesAValidModelWithinBudget) {
    for (int level = 1; level <= kFortLevels; ++level) {
        for (FortWeapon weapon : {FortWeapon::FireLine, FortWeapon::Bezier, FortWeapon::Laser}) {
            SCOPED_TRACE("level " + std::to_string(level) + " weapon " + std::to_string(static_cast<int>(weapon)));
            const FortParts fort = FortModel(level, weapon);
            ASSERT_TRUE(WellFormed(fort.base));
            ASSERT_TRUE(WellFormed(fort.turret));
            const Mesh whole = fort.Combined();
            EXPECT_LT(whole.VertexCount(), 3000u);
            EXPECT_GT(SignedVolume(whole), 0.0) << "a part is inside out";
            EXPECT_NEAR(fort.base.GetBounds().min.y, 0.0f, 1e-4f) << "stands on the ground";
            EXPECT_NEAR(fort.turretPivot.y, fort.base.GetBounds().max.y, 0.35f) << "turret sits on the base";
            EXPECT_LE(fort.base.GetBounds().max.x, kSlotSize * 0.5f) << "the base fits its slot";
            // Dividing by 0.85 lets the whole fort reach past its slot where the base may not: the
            // limit is about 0.588 of a slot from the centre, against 0.5 for the base.
            EXPECT_LE(fort.radius, kSlotSize * 0.5f / 0.85f) << "barrels stop short of the next slot's fort";
            EXPECT_NEAR(fort.height, whole.GetBounds().max.y, 1e-4f);
            ASSERT_EQ(static_cast<int>(fort.muzzles.size()), FortBarrelCount(level));
            for (const auto& m : fort.muzzles) {
                // Forward is -z, so a smaller z lies further ahead. A muzzle may sit less than 0.5
                // behind the turret's foremost point: with the turret's front at -1.2, its z must
                // be below -0.7.
                EXPECT_LT(m.z, fort.turret.GetBounds().min.z + 0.5f) << "muzzles are at the front (-z)";
                EXPECT_LT(m.z, 0.0f);
            }
        }
    }
}

TEST(FortArt, EveryLevelLooksDifferentFromEveryOther) {
    std::vector<Signature> looks;
    for (int level = 1; level <= kFortLevels; ++level) looks.push_back(SignatureOf(FortModel(level).Combined()));
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_FALSE(LookAlike(looks[a], looks[b])) << "levels " << a + 1 << " and " << b + 1;
}

TEST(FortArt, FortsGrowWithLevelAndTier) {
    std::vector<float> tierVolume(5, 0.0f), tierHeight(5, 0.0f);
    float previousFootprint = 0.0f;
    for (int level = 1; level <= kFortLevels; ++level) {
        const FortParts fort = FortModel(level);
        const Mesh whole = fort.Combined();
        // Dividing each share by 10 turns the tier's sum into a mean as long as a tier holds ten
        // levels; the vectors have room for tiers 0 to 4.
        tierVolume[static_cast<std::size_t>(FortTier(level))] += Volume(whole) / 10.0f;
        tierHeight[static_cast<std::size_t>(FortTier(level))] += fort.height / 10.0f;
        const float footprint = fort.base.GetBounds().Size().x;
        // Footprints are compared only inside a tier, so the first level of a new tier may have a
        // smaller base than the last level of the tier before. The level > 1 test comes first so
        // that FortTier is not asked about level 0.
        if (level > 1 && FortTier(level) == FortTier(level - 1)) {
            EXPECT_GT(footprint, previousFootprint) << "level " << level;
        }
        // Stored for each level, also when the tier changes, so the second level of a tier is
        // measured against the first of the same tier.
        previousFootprint = footprint;
    }
    for (std::size_t t = 1; t < 5; ++t) {
        EXPECT_GT(tierVolume[t], tierVolume[t - 1]) << "tier " << t;
        EXPECT_GT(tierHeight[t], tierHeight[t - 1]) << "tier " << t;
    }
    EXPECT_GT(FortModel(50).height, 1.8f * FortModel(1).height);
}

TEST(FortArt, WeaponKindShowsInTheBarrels) {
    int counts[3] = {};
    // The weapon's enum value serves as the index, so it must stay within 0 to 2; a fourth weapon
    // would need a larger array.
    for (int level = 1; level <= kFortLevels; ++level) ++counts[static_cast<int>(DefaultFortWeapon(level))];
    EXPECT_GT(counts[0], counts[1] + counts[2]) << "mostly fire lines";
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
    EXPECT_EQ(FortModel(9).weapon, FortWeapon::Bezier);

    for (int level : {1, 18, 33, 50}) {
        const FortParts gun = FortModel(level, FortWeapon::FireLine);
        const FortParts mortar = FortModel(level, FortWeapon::Bezier);
        const FortParts laser = FortModel(level, FortWeapon::Laser);
        EXPECT_GT(mortar.muzzleOffset.y, gun.muzzleOffset.y + 0.1f) << "mortars point up, level " << level;
        EXPECT_NE(gun.turret.VertexCount(), laser.turret.VertexCount());
        EXPECT_FALSE(LookAlike(SignatureOf(gun.turret), SignatureOf(laser.turret)));
        EXPECT_EQ(gun.base.Positions(), laser.base.Positions()) << "the weapon changes only the turret";
    }
}

TEST(FortArt, LevelsOutOfRangeAreClampedWithAWarning) {
    int warnings = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Warning) ++warnings;
    });
    const FortParts low = FortModel(0);
    const FortParts high = FortModel(99, FortWeapon::Laser);
    // The sink has to go before the test returns, because a later warning would otherwise write to
    // a counter that no longer exists.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(low.level, 1);
    EXPECT_EQ(high.level, 50);
    EXPECT_EQ(warnings, 2);
}

TEST(ZombieArt, EveryKindIsAValidFigureWithJointsInPlace) {
    std::vector<Signature> looks;
    for (int k = 0; k < kZombieKinds; ++k) {
        const auto kind = static_cast<ZombieKind>(k);
        SCOPED_TRACE("kind " + std::to_string(k));
        const ZombieParts z = ZombieModel(kind);
        for (const Mesh* part : {&z.body, &z.head, &z.armL, &z.armR, &z.legL, &z.legR}) ASSERT_TRUE(WellFormed(*part));
        const Mesh whole = z.Combined();
        EXPECT_LT(whole.VertexCount(), 1500u);
        EXPECT_GT(SignedVolume(whole), 0.0);
        EXPECT_NEAR(whole.GetBounds().min.y, 0.0f, 0.05f) << "feet on the ground";
        EXPECT_NEAR(whole.GetBounds().max.y, z.height, 1e-3f);
        // Limbs hang from their joints; facing +z in the left-handed scene, the zombie's left is -x.
        for (const Mesh* limb : {&z.armL, &z.armR, &z.legL, &z.legR}) {
            EXPECT_LT(limb->GetBounds().min.y, -0.25f * z.height);
            // Limb meshes have their joint at the origin, so they must extend far below zero and
            // only a little above it. A limb reaching down to -2 may rise to less than 0.6.
            EXPECT_LT(limb->GetBounds().max.y, -0.3f * limb->GetBounds().min.y);
        }
        EXPECT_LT(z.shoulderL.x, 0.0f);
        EXPECT_GT(z.shoulderR.x, 0.0f);
        EXPECT_LT(z.hipL.x, 0.0f);
        EXPECT_GT(z.headPivot.y, z.shoulderL.y);
        EXPECT_GT(z.shoulderL.y, z.hipL.y);
        EXPECT_NEAR(z.legL.GetBounds().min.y + z.hipL.y, 0.0f, 1e-3f) << "legs reach the ground";
        // The face (eyes, mouth) is on the +z side, the way the zombie walks.
        float meanZ = 0.0f;
        for (const auto& p : z.head.Positions()) meanZ += p.z / static_cast<float>(z.head.VertexCount());
        EXPECT_GT(meanZ, 0.0f);
        EXPECT_GT(whole.GetBounds().max.z, 0.2f * z.height) << "arms reach forward";
        EXPECT_NEAR(z.aimPoint.y, z.height * 0.5f, z.height * 0.1f);
        looks.push_back(SignatureOf(whole));
    }
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) EXPECT_FALSE(LookAlike(looks[a], looks[b])) << a << " vs " << b;
}

TEST(ZombieArt, SizesMatchTheirRoles) {
    for (int k = 0; k < kNormalZombieKinds; ++k) {
        const float h = ZombieModel(NormalZombieKind(k)).height;
        EXPECT_GT(h, 5.0f) << k;
        EXPECT_LT(h, 7.5f) << k;
    }
    EXPECT_NEAR(ZombieModel(ZombieKind::Elite).height, 13.0f, 1.5f);
    // The two ranges, 11.5 to 14.5 for the elite and 15 to 18 for the boss, do not overlap, so
    // passing both also proves that the boss is taller.
    EXPECT_NEAR(ZombieModel(ZombieKind::Boss).height, 16.5f, 1.5f);
    EXPECT_GT(Volume(ZombieModel(ZombieKind::Boss).Combined()), 1.5f * Volume(ZombieModel(ZombieKind::Elite).Combined()));
}

TEST(PropArt, PropsAreValidAndSizedForTheirPlace) {
    // Only closed solids belong in this map, because the loop below requires a positive signed
    // volume; the laser beam is checked on its own without that.
    const std::map<std::string, Mesh> closed{
        {"slot", SlotModel()},       {"locked", LockedBaseModel()}, {"barrier", BarrierModel()},
        {"trash", TrashCanModel()},  {"coin", CoinModel()},         {"diamond", DiamondModel()},
        {"tomb", TombstoneModel()},  {"ball", BallModel()},         {"bomb", BombModel()},
        {"fire", FireLineModel()},   {"spark", HitSparkModel()},    {"boom", ExplosionModel()},
    };
    for (const auto& [name, mesh] : closed) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(WellFormed(mesh));
        EXPECT_GT(SignedVolume(mesh), 0.0);
    }
    EXPECT_LE(closed.at("slot").GetBounds().Size().x, kSlotSize);
    EXPECT_NEAR(closed.at("slot").GetBounds().max.y, 0.03f, 0.01f);
    EXPECT_NEAR(closed.at("barrier").GetBounds().Size().x, 20.42f, 0.01f);
    EXPECT_NEAR(closed.at("coin").GetBounds().Size().x, 1.0f, 1e-4f);
    EXPECT_LT(closed.at("coin").GetBounds().Size().z, 0.25f) << "a coin faces +z";
    // This is the height of a regular pentagon with circumradius 0.5 standing on an edge: the tip
    // is 0.5 above the centre and the edge 0.5 * cos(36 degrees) below it, about 0.905 in total.
    EXPECT_NEAR(closed.at("diamond").GetBounds().Size().y, 0.5f + 0.5f * std::cos(glm::radians(36.0f)), 1e-4f);
    EXPECT_NEAR(closed.at("tomb").GetBounds().min.y, 0.0f, 1e-4f);
    EXPECT_GT(closed.at("fire").GetBounds().max.z, 0.1f) << "the bolt's head leads";
    EXPECT_LT(closed.at("fire").GetBounds().max.z, 0.25f);
    // Together with the two checks on max.z this puts the origin near the bolt's head, with the
    // tail trailing 1.6 behind it along -z.
    EXPECT_NEAR(closed.at("fire").GetBounds().min.z, -1.6f, 1e-4f);
    EXPECT_NEAR(closed.at("boom").GetBounds().max.y, 1.0f, 1e-4f);

    const Mesh beam = LaserBeamModel();
    EXPECT_TRUE(WellFormed(beam));
    EXPECT_NEAR(beam.GetBounds().min.z, 0.0f, 1e-5f);
    EXPECT_NEAR(beam.GetBounds().max.z, 1.0f, 1e-5f);
}

TEST(EffectArt, LightningBoltsAreReproducibleAndSpanTheirLength) {
    const Mesh a = LightningBoltModel(7), again = LightningBoltModel(7), other = LightningBoltModel(8);
    EXPECT_TRUE(WellFormed(a));
    // Positions are compared without tolerance: equal seeds must give identical vertices, and a
    // neighbouring seed must change at least one.
    EXPECT_EQ(a.Positions(), again.Positions());
    EXPECT_NE(a.Positions(), other.Positions());
    EXPECT_NEAR(a.GetBounds().min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(a.GetBounds().max.y, 10.0f, 1e-5f);
}

}  // namespace
