/*
 * Simulates short-lived particles on the CPU and draws each as a quad turned to the camera. Update
 * feeds a time step to Simulate, which ages and moves the living, then fires bursts and spends the
 * continuous rate through EmitOne. Two flags steer it: emitting_ means new particles are being
 * made, while playing_ also covers the time in which the last ones die out. Positions are kept in
 * world or object space depending on simulationSpace, and both the bounds and Collect convert from
 * there.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/TextureLibrary.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem() { SetDefaultMaterial(Material::Effect(glm::vec4(1.0f), TextureLibrary::kSoftDot)); }

// Copies the settings but not the living particles, clock or random state. A new setting has to be
// added to this list by hand, or copies will silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), duration(other.duration), looping(other.looping), playOnAwake(other.playOnAwake),
      useUnscaledTime(other.useUnscaledTime), startLifetime(other.startLifetime), startSpeed(other.startSpeed),
      startSize(other.startSize), startColor(other.startColor), colorOverLifetimeStart(other.colorOverLifetimeStart),
      colorOverLifetimeEnd(other.colorOverLifetimeEnd), sizeOverLifetimeStart(other.sizeOverLifetimeStart),
      sizeOverLifetimeEnd(other.sizeOverLifetimeEnd), gravity(other.gravity), rateOverTime(other.rateOverTime),
      bursts(other.bursts), shape(other.shape), shapeRadius(other.shapeRadius), coneAngle(other.coneAngle),
      simulationSpace(other.simulationSpace), maxParticles(other.maxParticles) {}  // a copy starts idle

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        // Play does nothing while emission is running, so the system is stopped first to force a
        // clean restart.
        Stop(true);
        Play();
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Play() {
    if (emitting_) return;
    // Each play gets its own draws, seeded from the object so runs repeat exactly.
    rng_.Seed((static_cast<std::uint64_t>(GetId().index) << 32) ^ (GetId().generation * 0x9E3779B97F4A7C15ULL) ^ plays_++);
    playing_ = emitting_ = true;
    firstStep_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

// Without clear, living particles finish their lives and playing_ stays set until Simulate finds
// none left.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

float ParticleSystem::Pick(const FloatRange& r) { return rng_.Range(r.min, r.max); }

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Direction and start offset in the shape's own frame (+Y is the axis).
    glm::vec3 dir(0.0f, 1.0f, 0.0f);
    glm::vec3 offset(0.0f);
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // Equal slices of height on a sphere have equal area, so a uniform z spreads
            // directions evenly instead of crowding the poles.
            const float z = rng_.Range(shape == ParticleShape::Hemisphere ? 0.0f : -1.0f, 1.0f);
            const float a = rng_.Range(0.0f, glm::two_pi<float>());
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // which encloses an eighth of the volume.
            offset = dir * (shapeRadius * std::cbrt(rng_.Value()));
            break;
        }
        case ParticleShape::Cone: {
            const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f));
            const float a = rng_.Range(0.0f, glm::two_pi<float>());
            // The square root counters crowding around the axis. With a cone angle of 40 degrees,
            // a draw of 0.25 tilts by 20.
            const float tilt = spread * std::sqrt(rng_.Value());
            dir = {std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a)};
            const float rr = shapeRadius * std::sqrt(rng_.Value());
            // Uses the same angle as the direction, so a particle starting on one side of the base
            // leans outwards to that side.
            offset = {rr * std::cos(a), 0.0f, rr * std::sin(a)};
            break;
        }
    }
    Particle p;
    const float speed = Pick(startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        const Transform* t = GetTransform();
        p.position = t->TransformPoint(offset);
        // Only the rotation is applied, so the object's scale does not change the speed in world
        // space.
        p.velocity = t->GetRotation() * dir * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    p.color = startColor;
    p.size = Pick(startSize);
    p.age = 0.0f;
    // ColorOf and SizeOf divide by the lifetime, so it must not be zero.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    particles_.push_back(p);
}

// Works without Play: the particles are simulated while emission stays off, and Simulate clears
// playing_ once they are gone.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    if (count > 0) playing_ = true;
}

// The interval excludes from and includes to, so a burst at 0.5 fires in the step 0.4 to 0.5 and
// not again in 0.5 to 0.6. The first step of a cycle includes from, or bursts at time 0 would be
// missed.
void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if ((b.time > from || (firstStep_ && b.time >= from)) && b.time <= to)
            for (int i = 0; i < b.count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what is alive; swap-remove keeps it linear.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the free slot and i stays put, so the moved one is still
            // updated in this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity is updated before position, so gravity already acts on the movement of this
        // step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        const float from = cycleTime_;
        float to = cycleTime_ + dt;
        // The lower limit keeps the loop below finite, as each pass subtracts this length.
        const float cycle = std::max(duration, 1e-3f);
        FireBursts(from, std::min(to, cycle));
        firstStep_ = false;
        // Emission owed is kept as a fraction between steps. With duration 1, rate 10, cycle time
        // 0.9 and dt 0.25, this adds 1 and the next cycle adds 1.5; two particles are made and 0.5
        // is carried over.
        emitDebt_ += rateOverTime * (std::min(to, cycle) - from);
        while (to >= cycle && emitting_) {
            if (!looping) {
                emitting_ = false;
                break;
            }
            to -= cycle;
            firstStep_ = true;  // the new cycle's time-0 bursts fire
            FireBursts(0.0f, std::min(to, cycle));
            firstStep_ = false;
            emitDebt_ += rateOverTime * std::min(to, cycle);
        }
        cycleTime_ = std::min(to, cycle);
        const int n = static_cast<int>(std::floor(emitDebt_));
        emitDebt_ -= static_cast<float>(n);
        // Runs after the ageing loop, so new particles start at age 0 and first move in the next
        // step.
        for (int i = 0; i < n; ++i) EmitOne();
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.color * (colorOverLifetimeStart + (colorOverLifetimeEnd - colorOverLifetimeStart) * t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

glm::vec4 ParticleSystem::GetBoundingSphere() const {
    if (particles_.empty()) return {GetTransform()->GetPosition(), -1.0f};
    glm::vec3 lo(particles_[0].position), hi(lo);
    float biggest = 0.0f;
    for (const auto& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        biggest = std::max(biggest, p.size);
    }
    glm::vec3 c = (lo + hi) * 0.5f;
    float r = glm::length(hi - lo) * 0.5f + biggest;
    // Local particles are measured in object space, so centre and radius are brought into the
    // world here, using the largest scale so that no axis is underestimated.
    if (simulationSpace == SimulationSpace::Local) {
        const Transform* t = GetTransform();
        c = t->TransformPoint(c);
        const glm::vec3 s = t->GetLossyScale();
        r *= std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    }
    return {c, r};
}

void ParticleSystem::Collect(RenderCollector& out) const {
    if (particles_.empty()) return;
    const CameraView& view = out.GetView();
    const glm::vec4 sphere = GetBoundingSphere();
    // Each particle takes six vertices, two triangles without shared indices, so particle i writes
    // from i * 6. The whole system is sorted by one centre.
    std::span<RenderVertex> v = out.AddTriangles(particles_.size() * 6, GetSharedMaterial(), sortingOrder, glm::vec3(sphere));
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& m = GetTransform()->GetLocalToWorldMatrix();
    static constexpr glm::vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const glm::vec3 c = local ? glm::vec3(m * glm::vec4(p.position, 1.0f)) : p.position;
        const float h = SizeOf(p) * 0.5f;
        // Built from the camera's axes in world units, so the object's scale moves local particles
        // apart but does not enlarge them.
        const glm::vec3 r = view.right * h, u = view.up * h;
        const glm::vec4 col = ColorOf(p);
        const glm::vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
        const glm::vec4 colors[4] = {col, col, col, col};
        const glm::vec2 uvs[4] = {kUv[0], kUv[1], kUv[2], kUv[3]};
        RenderCollector::WriteQuad(&v[i * 6], corners, colors, uvs, -view.forward);
    }
}

}  // namespace engine
