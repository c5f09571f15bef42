#pragma once
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

/// A value drawn uniformly between `min` and `max` for each new particle.
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

/// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

/// Where particles start and which way they fly. Cone and hemisphere open along the object's
/// +Y axis; a sphere of radius 0 is a point that sprays every way.
enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class SimulationSpace { World, Local };

/// A small particle effect: camera-facing soft dots emitted by rate and by bursts, moved by
/// their speed and gravity, with size and colour over their life. It runs in the engine frame
/// on game time (or real time with `useUnscaledTime`), headless too, so effects end on time.
///
/// Play starts a cycle of `duration` seconds (repeated when `looping`); Stop ends emission and
/// lets live particles die out; the system is playing until the last one is gone.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;  ///< start colour when it was born
        float size;
        float age;
        float lifetime;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;  ///< play whenever the object becomes active
    bool useUnscaledTime = false;
    FloatRange startLifetime{0.8f, 1.2f};
    FloatRange startSpeed{2.0f, 4.0f};
    FloatRange startSize{0.2f, 0.4f};
    glm::vec4 startColor{1.0f};
    glm::vec4 colorOverLifetimeStart{1.0f};                 ///< multiplies startColor at birth
    glm::vec4 colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};  ///< ... and at death
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;
    glm::vec3 gravity{0.0f};  ///< world units per second squared
    float rateOverTime = 10.0f;  ///< particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.2f;
    float coneAngle = 25.0f;  ///< degrees from the axis
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 300;

    /// Starts (or restarts a finished) cycle; does nothing while it is emitting.
    void Play();
    /// Ends emission; with `clear` the live particles go too.
    void Stop(bool clear = false);
    /// Removes every live particle (emission goes on if playing).
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Advances the effect by `seconds` (the engine calls it every frame).
    void Simulate(float seconds);

    [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
    [[nodiscard]] bool IsEmitting() const noexcept { return emitting_; }
    [[nodiscard]] int GetParticleCount() const noexcept { return static_cast<int>(particles_.size()); }
    /// Live particles; positions are in world or local space as `simulationSpace` says.
    [[nodiscard]] const std::vector<Particle>& GetParticles() const noexcept { return particles_; }
    /// The colour a particle shows now (its start colour by the colour over its life).
    [[nodiscard]] glm::vec4 ColorOf(const Particle& p) const;
    [[nodiscard]] float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void Update() override;
    [[nodiscard]] glm::vec4 GetBoundingSphere() const override;
    void Collect(RenderCollector& out) const override;

private:
    void EmitOne();
    void FireBursts(float from, float to);
    [[nodiscard]] float Pick(const FloatRange& r);

    std::vector<Particle> particles_;
    Random rng_;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool firstStep_ = false;  ///< bursts at time 0 fire in the first step
    std::uint64_t plays_ = 0;
};

}  // namespace engine
