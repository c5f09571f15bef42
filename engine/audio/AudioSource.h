#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

class AudioClip;

/// A player of one clip at a time on a game object (pooled by the game for effects).
/// Sound ignores the game's time scale. Disabling the source stops what it plays.
class AudioSource : public Behaviour {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    AudioBus bus = AudioBus::Effects;

    /// Looks the clip up by name in the engine's library (null and a log line when absent).
    void SetClip(const std::string& name);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once on its own voice, leaving the source's clip alone.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    [[nodiscard]] bool IsPlaying() const;
    /// Applies `volume` and `mute` to the playing voice.
    void RefreshVolume();

    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    VoiceId voice_ = noVoice;
};

}  // namespace engine
