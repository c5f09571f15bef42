#pragma once
#include "engine/audio/SilentAudioDevice.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// Sound output through SDL2_mixer: 44100 Hz stereo 16-bit, one mixer channel per voice.
///
/// The voice bookkeeping (time, cap, pauses, volumes) is the silent device's, so a voice ends
/// after its length of real time passed to Update, exactly as in headless runs; the mixer
/// only makes it heard. When no sound output can be opened (no sound card, CI, a second
/// device in the process) one line is logged and the device stays silent but keeps working.
class SdlAudioDevice final : public SilentAudioDevice {
public:
    explicit SdlAudioDevice(int maxVoices = defaultMaxVoices);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    [[nodiscard]] bool IsAudible() const override { return open_; }

protected:
    void OnVoiceStarted(const Voice& voice) override;
    void OnVoiceEnded(const Voice& voice, EndReason reason) override;
    void OnVoicePauseChanged(const Voice& voice, bool paused) override;
    void OnVoiceVolumeChanged(const Voice& voice, float effectiveVolume) override;

private:
    // A clip converted to the mixer's format, at one playback speed.
    struct Chunk {
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    using ChunkKey = std::pair<std::uint64_t, int>;  // clip id, pitch in hundredths

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    void EvictUnusedChunks();
    [[nodiscard]] int FreeChannel();

    bool open_ = false;
    bool subsystemStarted_ = false;
    std::map<ChunkKey, Chunk> chunks_;
    std::vector<VoiceId> channelVoice_;  // per mixer channel, noVoice when free
    std::unordered_map<VoiceId, int> voiceChannel_;
    bool reportedPlayFailure_ = false;
};

}  // namespace engine
