#pragma once
#include "engine/audio/AudioDevice.h"

#include <vector>

namespace engine {

/// An audio device with no output that keeps every voice's time, so that play state, lengths,
/// volumes and the voice cap behave as with a sound card (headless runs and tests).
///
/// It is also the voice bookkeeping of the real backends: they derive from it and mirror its
/// decisions through the protected hooks, so that both behave alike.
class SilentAudioDevice : public AudioDevice {
public:
    /// `maxVoices` below 1 is raised to 1.
    explicit SilentAudioDevice(int maxVoices = defaultMaxVoices);

    VoiceId Play(const AudioClip& clip, const PlayOptions& options = {}) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void PauseAll() override;
    void ResumeAll() override;
    [[nodiscard]] bool IsAllPaused() const override { return allPaused_; }

    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetBusVolume(AudioBus bus, float volume) override;
    void SetMuted(bool muted) override;
    [[nodiscard]] float MasterVolume() const override { return masterVolume_; }
    [[nodiscard]] float BusVolume(AudioBus bus) const override;
    [[nodiscard]] bool IsMuted() const override { return muted_; }

    [[nodiscard]] VoiceState StateOf(VoiceId voice) const override;
    [[nodiscard]] double PositionSeconds(VoiceId voice) const override;
    [[nodiscard]] float EffectiveVolume(VoiceId voice) const override;
    [[nodiscard]] int ActiveVoiceCount() const override { return int(voices_.size()); }
    [[nodiscard]] int MaxVoices() const override { return maxVoices_; }
    [[nodiscard]] bool IsAudible() const override { return false; }

    void Update(double realDeltaSeconds) override;

    /// Voices stolen by the cap so far.
    [[nodiscard]] int StolenCount() const noexcept { return stolenCount_; }
    /// Play requests refused by the cap so far.
    [[nodiscard]] int RefusedCount() const noexcept { return refusedCount_; }

protected:
    enum class EndReason { Finished, Stopped, Stolen };

    struct Voice {
        VoiceId id = noVoice;
        const AudioClip* clip = nullptr;  // only sure to be alive in OnVoiceStarted
        double lengthSeconds = 0.0;
        PlayOptions options;
        double position = 0.0;  // seconds into the clip
        bool paused = false;    // by Pause, not by PauseAll
    };

    // Hooks for a backend; the bookkeeping is already updated when they run.
    virtual void OnVoiceStarted(const Voice& voice) {}
    /// The voice is already gone from the list when this runs.
    virtual void OnVoiceEnded(const Voice& voice, EndReason reason) {}
    /// The voice's effective pause (own or global) changed.
    virtual void OnVoicePauseChanged(const Voice& voice, bool paused) {}
    /// The voice's effective volume changed.
    virtual void OnVoiceVolumeChanged(const Voice& voice, float effectiveVolume) {}

    [[nodiscard]] float EffectiveVolumeOf(const Voice& voice) const;
    [[nodiscard]] bool IsHeld(const Voice& voice) const { return voice.paused || allPaused_; }

private:
    [[nodiscard]] Voice* FindVoice(VoiceId voice);
    [[nodiscard]] const Voice* FindVoice(VoiceId voice) const;
    void EndAt(std::size_t index, EndReason reason);
    void AnnounceVolumes();

    std::vector<Voice> voices_;  // in start order, oldest first
    int maxVoices_;
    VoiceId nextId_ = 1;
    bool allPaused_ = false;
    bool muted_ = false;
    float masterVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int stolenCount_ = 0;
    int refusedCount_ = 0;
};

}  // namespace engine
