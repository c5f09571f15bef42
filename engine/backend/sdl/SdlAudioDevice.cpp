#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// SDL_mixer has one output per process.
std::atomic<bool> mixerInUse{false};

// Channels beyond the voice cap let a sound that has just ended ring out its last
// milliseconds instead of being cut by the next one.
constexpr int spareChannels = 8;
// Playback speeds are cached per clip; beyond this many converted copies the unused ones go.
constexpr std::size_t maxCachedChunks = 256;

int PitchKey(float pitch) { return int(std::lround(pitch * 100.0f)); }

int MixerVolume(float v) { return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

// Linear resampling is enough for the small speed changes games use for variety.
std::vector<float> Resample(const AudioClip& clip, double speed) {
    const int ch = clip.Channels();
    const auto in = clip.Samples();
    const std::size_t inFrames = clip.FrameCount();
    const auto outFrames = std::size_t(std::max(1.0, std::floor(double(inFrames) / speed)));
    std::vector<float> out(outFrames * std::size_t(ch));
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double src = double(f) * speed;
        const auto i0 = std::min(inFrames - 1, std::size_t(src));
        const std::size_t i1 = std::min(inFrames - 1, i0 + 1);
        const auto frac = float(src - double(i0));
        for (int c = 0; c < ch; ++c)
            out[f * ch + c] = in[i0 * ch + c] * (1.0f - frac) + in[i1 * ch + c] * frac;
    }
    return out;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(int maxVoices) : SilentAudioDevice(maxVoices) {
    if (mixerInUse.exchange(true)) {
        Log::Warning("audio: another sound output is already open, this one stays silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogLine(LogLevel::Warning) << "audio: no sound output (" << SDL_GetError() << "), playing silently";
        mixerInUse = false;
        return;
    }
    subsystemStarted_ = true;
    // No format changes allowed: SDL converts for the card, so our chunks are always
    // 44100 Hz stereo signed 16-bit.
    if (Mix_OpenAudioDevice(AudioClip::sampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        LogLine(LogLevel::Warning) << "audio: no sound output (" << Mix_GetError() << "), playing silently";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        mixerInUse = false;
        return;
    }
    open_ = true;
    const int channels = Mix_AllocateChannels(MaxVoices() + spareChannels);
    channelVoice_.assign(std::size_t(channels), noVoice);
    LogLine(LogLevel::Info) << "audio: output open (" << SDL_GetCurrentAudioDriver() << ", "
                            << AudioClip::sampleRate << " Hz stereo, " << MaxVoices() << " voices)";
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerInUse = false;
}

void SdlAudioDevice::OnVoiceStarted(const Voice& voice) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkFor(*voice.clip, voice.options.pitch);
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0 || Mix_PlayChannel(channel, chunk, voice.options.loop ? -1 : 0) < 0) {
        // The voice still counts and times out as usual; it is just not heard.
        if (!reportedPlayFailure_) {
            reportedPlayFailure_ = true;
            LogLine(LogLevel::Warning) << "audio: could not play '" << voice.clip->Name() << "' ("
                                       << Mix_GetError() << ")";
        }
        return;
    }
    Mix_Volume(channel, MixerVolume(EffectiveVolumeOf(voice)));
    if (IsHeld(voice)) Mix_Pause(channel);
    channelVoice_[std::size_t(channel)] = voice.id;
    voiceChannel_[voice.id] = channel;
}

void SdlAudioDevice::OnVoiceEnded(const Voice& voice, EndReason reason) {
    auto it = voiceChannel_.find(voice.id);
    if (it == voiceChannel_.end()) return;
    const int channel = it->second;
    voiceChannel_.erase(it);
    channelVoice_[std::size_t(channel)] = noVoice;
    // A finished voice may still have a few milliseconds in the mixer; let them play.
    if (reason != EndReason::Finished) Mix_HaltChannel(channel);
}

void SdlAudioDevice::OnVoicePauseChanged(const Voice& voice, bool paused) {
    auto it = voiceChannel_.find(voice.id);
    if (it == voiceChannel_.end()) return;
    if (paused)
        Mix_Pause(it->second);
    else
        Mix_Resume(it->second);
}

void SdlAudioDevice::OnVoiceVolumeChanged(const Voice& voice, float effectiveVolume) {
    auto it = voiceChannel_.find(voice.id);
    if (it != voiceChannel_.end()) Mix_Volume(it->second, MixerVolume(effectiveVolume));
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip, float pitch) {
    const ChunkKey key{clip.Id(), PitchKey(pitch)};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
    if (chunks_.size() >= maxCachedChunks) EvictUnusedChunks();

    Chunk c;
    if (key.second == 100) {
        c.pcm = clip.ToPcm16(2);
    } else {
        AudioClip resampled("", clip.Channels(), Resample(clip, key.second / 100.0));
        c.pcm = resampled.ToPcm16(2);
    }
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * sizeof(std::int16_t)));
    if (!c.chunk) return nullptr;
    // The map node keeps the vector, and so the chunk's memory, in place.
    return chunks_.emplace(key, std::move(c)).first->second.chunk;
}

void SdlAudioDevice::EvictUnusedChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool inUse = false;
        for (int ch = 0; ch < int(channelVoice_.size()) && !inUse; ++ch)
            inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
        if (inUse) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

int SdlAudioDevice::FreeChannel() {
    int ringing = -1;
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch) {
        if (channelVoice_[std::size_t(ch)] != noVoice) continue;
        if (!Mix_Playing(ch)) return ch;
        if (ringing < 0) ringing = ch;
    }
    // More voices than the cap never exist, so a channel without a voice is always found.
    if (ringing >= 0) Mix_HaltChannel(ringing);
    return ringing;
}

}  // namespace engine
