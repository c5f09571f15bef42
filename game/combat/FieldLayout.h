#pragma once
#include <glm/glm.hpp>

#include <array>

namespace bulwark {

/// The main field as a scene editor would have laid it out, in one place: where the zombies
/// come from, the lanes they walk, the attack line, the barrier, the sweep, and the pace of
/// every enemy. Zombies walk along +z from the spawn area (z about -100) to the barrier at
/// z = 0; the board with the forts stands behind the barrier (z > 0), and the camera looks
/// down the field from behind the board.
struct FieldLayout {
    FieldLayout() = delete;

    static constexpr float kBarrierZ = 0.0f;    ///< zombies stop here and drain the bar
    static constexpr float kAttackZ = -50.0f;   ///< zombies beyond it can be shot
    static constexpr float kHalfWidth = 10.0f;  ///< the field spans x -10..10
    static constexpr float kSweepEndZ = -100.0f;  ///< the far end of the lightning sweep
    static constexpr float kSweepRestZ = 0.0f;    ///< the sweep waits on the barrier line

    /// Where the wave generator stands (pooled zombies first appear here, then move to an anchor).
    static constexpr glm::vec3 kGeneratorPosition{0.0f, 0.0f, -110.0f};

    /// Normal zombies take the first anchors (all but the last 17), each at most once a wave,
    /// so a wave may hold up to ten of them.
    static constexpr int kNormalLanes = 10;
    /// Anchors between the lanes and the elite gates: the generator never places normal
    /// zombies there (it uses all but the last 17), so they pad the list to its shape.
    static constexpr int kReserveAnchors = 10;
    /// Elites come through one of the last seven anchors.
    static constexpr int kEliteGates = 7;
    static constexpr int kAnchorCount = kNormalLanes + kReserveAnchors + kEliteGates;

    /// The spawn anchors in the generator's order: ten lanes across the far end, the reserve,
    /// then the elite gates. Every anchor lies at z >= -100 so the lightning sweep reaches it.
    [[nodiscard]] static std::array<glm::vec3, kAnchorCount> SpawnAnchors() {
        std::array<glm::vec3, kAnchorCount> a{};
        for (int i = 0; i < kNormalLanes; ++i)
            a[i] = {-8.1f + 1.8f * static_cast<float>(i), 0.0f, -96.0f - static_cast<float>((i * 7) % 5)};
        for (int i = 0; i < kReserveAnchors; ++i)
            a[kNormalLanes + i] = {-7.2f + 1.6f * static_cast<float>(i), 0.0f, -99.0f};
        for (int i = 0; i < kEliteGates; ++i)
            a[kNormalLanes + kReserveAnchors + i] = {-6.0f + 2.0f * static_cast<float>(i), 0.0f, -100.0f};
        return a;
    }

    // Waves: 3 to 5 zombies every 5 s, at most three elites alive at once.
    static constexpr float kWaveMin = 3.0f;  ///< `waveNumber.x` (inclusive)
    static constexpr float kWaveMax = 6.0f;  ///< `waveNumber.y` (exclusive)
    static constexpr float kMaxElites = 3.0f;

    /// Walking speed of the seven normal kinds, in order of appearance: later kinds are quicker.
    static constexpr std::array<float, 7> kZombieSpeeds{2.6f, 2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f};
    static constexpr float kEliteSpeed = 2.2f;
    static constexpr float kBossSpeed = 1.5f;
    /// Seconds of a zombie's "dead" animation (the tombstone rises when it ends).
    static constexpr float kDeadSeconds = 1.0f;

    /// The barrier's countdown bar: its width and its height over the palisade.
    static constexpr float kBarWidth = 10.0f;
    static constexpr float kBarHeight = 6.0f;
    /// Seconds a full barrier bar lasts while zombies stand at it.
    static constexpr float kBarrierSeconds = 10.0f;
    /// Seconds of each leg of the lightning sweep.
    static constexpr float kSweepLegSeconds = 1.5f;

    // ---- bricks and balls --------------------------------------------------------------
    /// The brick layout's reference point: after an IO battle the layout's base line is 37.5
    /// units nearer (ten rows of 3.75), which brings it back to the barrier line.
    static constexpr glm::vec3 kBrickInitPos{0.0f, 0.0f, 37.5f};
    /// `BrickMesh`, the marker bricks are measured against, stands on the barrier line.
    static constexpr float kBrickMeshZ = kBarrierZ;
    /// The field border of the gold streaks: entry 0 at the far left corner, entry 1 at the
    /// near right one (world -x is the screen's right), both at the streaks' height.
    static constexpr glm::vec3 kLineBoundary0{-kHalfWidth, 0.5f, -100.0f};
    static constexpr glm::vec3 kLineBoundary1{kHalfWidth, 0.5f, 0.0f};
    /// The alarm zone: a band before the barrier, its red line on the barrier itself.
    static constexpr float kAlarmNearZ = kBarrierZ;
    static constexpr float kAlarmDepth = 12.0f;
    /// The holiday formations stand in the middle of the field, in reach of the balls.
    static constexpr glm::vec3 kGuoQingBoxPosition{0.0f, 0.0f, -45.0f};

    /// Physics layer of the balls, and the layer of everything a ball bounces off (bricks,
    /// the court's walls, the "Down" floor behind the board); balls pass through the rest.
    static constexpr int kBallLayer = 9;
    static constexpr int kCourtLayer = 10;
    /// Balls fly level at the muzzles' height, without gravity, bouncing off the court.
    static constexpr float kCourtWallHalfWidth = kHalfWidth + 0.5f;
    static constexpr float kCourtFarZ = -108.0f;
    /// "Down": behind the board; a ball that gets there leaves play.
    static constexpr float kDownZ = 32.0f;
    /// The ball removal zone: balls flying back faster than 10 leave play there.
    static constexpr float kBallZoneNearZ = 2.0f;
    static constexpr float kBallZoneDepth = 4.0f;
    /// The bottom trigger that clears the screen when a brick reaches it, just behind the barrier.
    static constexpr float kBrickTriggerZ = 3.0f;

    /// Launch of a ball: the weapon pushes with a force for one physics step of
    /// `kBallPushSeconds` on a body of `kBallMass`, so the ball leaves the muzzle at
    /// force x step / mass (the forts' 500 x 0.7 gives 70 units a second).
    static constexpr float kBallPushSeconds = 0.02f;
    static constexpr float kBallMass = 0.1f;
    [[nodiscard]] static constexpr float BallLaunchSpeed(float force) { return force * kBallPushSeconds / kBallMass; }
};

}  // namespace bulwark
