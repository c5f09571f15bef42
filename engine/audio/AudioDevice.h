#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace engine {

/// Which volume control a voice answers to besides the master volume.
enum class AudioBus { Effects, Music };

/// A playing sound. Ids are never reused within a device; `noVoice` is no voice at all.
using VoiceId = std::uint32_t;
inline constexpr VoiceId noVoice = 0;

/// How a clip is started.
struct PlayOptions {
    float volume = 1.0f;  ///< 0..1, clamped; multiplied by the bus and master volumes
    bool loop = false;    ///< a looping voice runs until stopped and is never stolen
    float pitch = 1.0f;   ///< playback speed, clamped to 0.25..4; a voice lasts length / pitch
    AudioBus bus = AudioBus::Effects;
};

/// What a voice is doing. A voice that finished, was stopped or stolen, or never existed is
/// `Stopped`; a voice held by Pause or PauseAll is `Paused`.
enum class VoiceState { Stopped, Playing, Paused };

/// The sound output: plays clips on voices.
///
/// Time is real time only: voices advance in Update by the real frame time, whatever the
/// game's time scale, and a paused voice does not advance. The number of voices is capped:
/// when a new clip finds every voice taken, the oldest voice that does not loop is stolen
/// (stopped at once) to make room; when every voice loops, the request is refused and
/// Play returns `noVoice`. A clip should outlive the voices playing it (the library's do).
class AudioDevice {
public:
    static constexpr int defaultMaxVoices = 32;

    virtual ~AudioDevice() = default;

    /// Starts the clip on a new voice and returns it; `noVoice` when the clip is empty or the
    /// cap refuses it. A voice started during PauseAll starts paused.
    virtual VoiceId Play(const AudioClip& clip, const PlayOptions& options = {}) = 0;
    /// Ends the voice at once; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Ends every voice.
    virtual void StopAll() = 0;
    /// Holds one voice where it is until Resume (independent of PauseAll).
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// Holds every voice, including ones started later, until ResumeAll (used while an ad
    /// shows). A voice paused on its own stays paused after ResumeAll.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    [[nodiscard]] virtual bool IsAllPaused() const = 0;

    /// Changes a playing voice's own volume (0..1, clamped).
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    /// Master and bus volumes, 0..1 (clamped), default 1; they apply to playing voices at once.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetBusVolume(AudioBus bus, float volume) = 0;
    /// Silences everything without losing the volumes; voices keep running.
    virtual void SetMuted(bool muted) = 0;
    [[nodiscard]] virtual float MasterVolume() const = 0;
    [[nodiscard]] virtual float BusVolume(AudioBus bus) const = 0;
    [[nodiscard]] virtual bool IsMuted() const = 0;

    [[nodiscard]] virtual VoiceState StateOf(VoiceId voice) const = 0;
    /// True while the voice sounds: started, not finished, not paused.
    [[nodiscard]] bool IsPlaying(VoiceId voice) const { return StateOf(voice) == VoiceState::Playing; }
    /// Seconds into the clip (wrapped for loops); 0 for a stopped voice.
    [[nodiscard]] virtual double PositionSeconds(VoiceId voice) const = 0;
    /// Voice volume x bus volume x master volume, 0 when muted or stopped.
    [[nodiscard]] virtual float EffectiveVolume(VoiceId voice) const = 0;
    /// Voices that are playing or paused.
    [[nodiscard]] virtual int ActiveVoiceCount() const = 0;
    [[nodiscard]] virtual int MaxVoices() const = 0;
    /// Whether sound reaches a speaker (false for the silent device and a failed open).
    [[nodiscard]] virtual bool IsAudible() const = 0;

    /// Advances every voice that is not paused by `realDeltaSeconds` and ends finished ones.
    /// Call once a frame with the unscaled frame time.
    virtual void Update(double realDeltaSeconds) = 0;
};

}  // namespace engine
