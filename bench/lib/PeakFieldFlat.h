/*
 * Simulates zombies advancing on forts that turn, fire homing bullets and score kills, and returns
 * the totals. Each frame of RunFlat moves the zombies, then lets the forts aim and fire, then
 * moves the bullets, so every phase reads positions the one before has settled. All randomness
 * comes from one Lcg, drawn once per starting zombie and once per kill, so the order of kills
 * decides later positions. PeakFieldEngine.h shares the constants, Lcg and Wrap, so changing them
 * moves both versions.
 */
#pragma once
// The peak-field workload as a hand-written loop over flat arrays: the yardstick the
// engine version is compared with, and the reference its checksum is tested against.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace peakfield {

inline constexpr int kZombies = 80;
inline constexpr int kForts = 15;
inline constexpr float kPi = 3.14159265358979323846f;

/// The workload's generator: x = (1103515245 x + 12345) mod 2^31, r = x / 2^31.
struct Lcg {
    std::int64_t x = 7;
    double Next() {
        // The product stays below about 2.4e18, so it fits 64 bits. From the seed 7 the first x is
        // 1282168116, which gives r = 0.597 and a spawn at x = 1.165.
        x = (1103515245LL * x + 12345LL) % 2147483648LL;
        return static_cast<double>(x) / 2147483648.0;
    }
    float SpawnX() { return static_cast<float>(-6.0 + 12.0 * Next()); }
};

/// Maps an angle into [-pi, pi).
inline float Wrap(float a) {
    const float twoPi = 2.0f * kPi;
    a = std::fmod(a + kPi, twoPi);
    // fmod keeps the sign of its dividend: for a = -4 it leaves -0.858, which becomes 5.425 here
    // and 2.283 on return.
    if (a < 0) a += twoPi;
    return a - kPi;
}

struct Totals {
    long kills = 0;
    double gold = 0.0;
    double bulletFramesSum = 0.0;  ///< sum over measured frames of bullets alive
};

/// Runs `frames` frames of the flat version; frames after `warmup` count for the mean.
inline Totals RunFlat(int frames, int warmup, std::vector<double>* frameSeconds = nullptr) {
    // The doubled step matches the time scale of 2 that BuildField sets.
    const float dt = (1.0f / 60.0f) * 2.0f;
    Lcg rng;
    struct Z {
        float x, z, hp;
        int gen;
    } zs[kZombies];
    for (auto& z : zs) z = {rng.SpawnX(), 40.0f, 100.0f, 0};
    struct F {
        float x, z, yaw, cooldown;
    } fs[kForts];
    const float rows[3] = {-1, -2, -3}, cols[5] = {-4, -2, 0, 2, 4};
    for (int f = 0; f < kForts; ++f) fs[f] = {cols[f % 5], rows[f / 5], 0.0f, 0.0f};
    struct B {
        float x, y, z, age;
        int target, gen;
    };
    std::vector<B> bullets, next;
    bullets.reserve(1024);
    next.reserve(1024);
    Totals t;
    const float maxTurn = 720.0f * kPi / 180.0f * dt;
    float barX[kZombies], barY[kZombies];
    (void)barX;
    (void)barY;
    for (int frame = 1; frame <= frames; ++frame) {
        for (int i = 0; i < kZombies; ++i) {
            if (zs[i].z > 0) zs[i].z = std::max(zs[i].z - 1.5f * dt, 0.0f);
            barX[i] = zs[i].x;  // the projection is not part of the checksum
            barY[i] = zs[i].z;
        }
        // Bullets from this index on are fired during this frame; they are kept but do not move
        // until the next.
        const std::size_t oldCount = bullets.size();
        for (auto& f : fs) {
            f.cooldown -= dt;
            int best = -1;
            float bestD = 0;
            for (int i = 0; i < kZombies; ++i) {
                if (zs[i].hp <= 0) continue;
                const float dx = zs[i].x - f.x, dz = zs[i].z - f.z;
                const float d = std::sqrt(dx * dx + dz * dz);
                // The strict comparison gives a tie to the lowest index.
                if (d <= 30.0f && (best < 0 || d < bestD)) {
                    best = i;
                    bestD = d;
                }
            }
            if (best < 0) continue;
            const float desired = std::atan2(zs[best].x - f.x, zs[best].z - f.z);
            f.yaw = Wrap(f.yaw + std::clamp(Wrap(desired - f.yaw), -maxTurn, maxTurn));
            if (f.cooldown <= 0) {
                bullets.push_back({f.x, 1.0f, f.z, 0.0f, best, zs[best].gen});
                // Set, not added to, so the overshoot is dropped: with dt = 1/30 a fort with a
                // target fires every second frame.
                f.cooldown = 0.1f * 0.5f;
            }
        }
        next.clear();
        for (std::size_t k = 0; k < bullets.size(); ++k) {
            B b = bullets[k];
            if (k >= oldCount) {
                next.push_back(b);
                continue;
            }
            Z& z = zs[b.target];
            // The target died and respawned since the shot, so the bullet vanishes.
            if (z.gen != b.gen) continue;
            b.age += dt;
            if (b.age >= 2.0f) continue;
            const float tx = z.x - b.x, ty = 0.0f - b.y, tz = z.z - b.z;
            const float dist = std::sqrt(tx * tx + ty * ty + tz * tz);
            const float step = 40.0f * dt;
            // Landing exactly on the goal prevents overshoot and a division by zero distance.
            if (dist <= step) {
                b.x = z.x, b.y = 0.0f, b.z = z.z;
            } else {
                b.x += tx / dist * step, b.y += ty / dist * step, b.z += tz / dist * step;
            }
            const float rx = z.x - b.x, ry = 0.0f - b.y, rz = z.z - b.z;
            if (std::sqrt(rx * rx + ry * ry + rz * rz) <= 0.3f) {
                z.hp -= 10.0f;
                if (z.hp <= 0) {
                    ++t.kills;
                    t.gold += 2.13;
                    z = {rng.SpawnX(), 40.0f, 100.0f, z.gen + 1};
                }
                continue;
            }
            next.push_back(b);
        }
        bullets.swap(next);
        // Kills and gold, unlike this sum, include the warm-up frames.
        if (frame > warmup) t.bulletFramesSum += static_cast<double>(bullets.size());
    }
    (void)frameSeconds;
    return t;
}

}  // namespace peakfield
