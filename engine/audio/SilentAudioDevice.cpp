/*
 * Keeps a list of playing voices and advances their positions by the time passed to Update,
 * without producing sound. Play appends to the list, and every ending, whether by stop, steal or
 * running out, goes through EndAt. Each change first updates the stored state and then calls a
 * hook, so a derived device sees settled values. Volumes are stored separately per voice, bus and
 * master and multiplied on demand, while a global pause is kept apart from each voice's own pause.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// The lower bound keeps the pitch above zero, so an unpaused voice always moves forward; a
// non-finite pitch falls back to normal speed.
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.25f, 4.0f) : 1.0f; }

}  // namespace

SilentAudioDevice::SilentAudioDevice(int maxVoices) : maxVoices_(std::max(1, maxVoices)) {
    voices_.reserve(std::size_t(maxVoices_));
}

VoiceId SilentAudioDevice::Play(const AudioClip& clip, const PlayOptions& options) {
    if (clip.Empty()) return noVoice;
    if (int(voices_.size()) >= maxVoices_) {
        // Voices are stored in start order, so the first one that does not loop is the oldest.
        // Looping voices are never stolen.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.options.loop; });
        if (oldest == voices_.end()) {
            if (refusedCount_++ == 0)
                LogLine(LogLevel::Warning) << "audio: all " << maxVoices_
                                           << " voices are looping, a new sound was refused";
            return noVoice;
        }
        ++stolenCount_;
        // Ending the old voice before adding the new one lets a derived device release its slot
        // first, and keeps the list within the cap.
        EndAt(std::size_t(oldest - voices_.begin()), EndReason::Stolen);
    }
    Voice voice;
    voice.id = nextId_++;
    if (nextId_ == noVoice) nextId_ = 1;  // wrap-around after four billion sounds
    voice.clip = &clip;
    // The length is copied so that Update never has to touch the clip, which may be gone by then.
    voice.lengthSeconds = clip.LengthSeconds();
    voice.options = options;
    voice.options.volume = Clamp01(options.volume);
    voice.options.pitch = ClampPitch(options.pitch);
    voices_.push_back(voice);
    OnVoiceStarted(voices_.back());
    return voice.id;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it != voices_.end()) EndAt(std::size_t(it - voices_.begin()), EndReason::Stopped);
}

void SilentAudioDevice::StopAll() {
    while (!voices_.empty()) EndAt(voices_.size() - 1, EndReason::Stopped);
}

void SilentAudioDevice::Pause(VoiceId voice) {
    Voice* v = FindVoice(voice);
    if (!v || v->paused) return;
    v->paused = true;
    // During a global pause the voice is already held, so nothing changes for the hook. The flag
    // is still stored, and ResumeAll will leave this voice paused.
    if (!allPaused_) OnVoicePauseChanged(*v, true);
}

void SilentAudioDevice::Resume(VoiceId voice) {
    Voice* v = FindVoice(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    if (!allPaused_) OnVoicePauseChanged(*v, false);
}

void SilentAudioDevice::PauseAll() {
    if (allPaused_) return;
    allPaused_ = true;
    for (const Voice& v : voices_)
        if (!v.paused) OnVoicePauseChanged(v, true);
}

void SilentAudioDevice::ResumeAll() {
    if (!allPaused_) return;
    allPaused_ = false;
    for (const Voice& v : voices_)
        if (!v.paused) OnVoicePauseChanged(v, false);
}

void SilentAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    Voice* v = FindVoice(voice);
    if (!v) return;
    v->options.volume = Clamp01(volume);
    OnVoiceVolumeChanged(*v, EffectiveVolumeOf(*v));
}

void SilentAudioDevice::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
    AnnounceVolumes();
}

void SilentAudioDevice::SetBusVolume(AudioBus bus, float volume) {
    (bus == AudioBus::Music ? musicVolume_ : effectsVolume_) = Clamp01(volume);
    AnnounceVolumes();
}

void SilentAudioDevice::SetMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    AnnounceVolumes();
}

float SilentAudioDevice::BusVolume(AudioBus bus) const {
    return bus == AudioBus::Music ? musicVolume_ : effectsVolume_;
}

VoiceState SilentAudioDevice::StateOf(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    if (!v) return VoiceState::Stopped;
    return IsHeld(*v) ? VoiceState::Paused : VoiceState::Playing;
}

double SilentAudioDevice::PositionSeconds(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? v->position : 0.0;
}

float SilentAudioDevice::EffectiveVolume(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v ? EffectiveVolumeOf(*v) : 0.0f;
}

void SilentAudioDevice::Update(double realDeltaSeconds) {
    // The negated comparison also rejects NaN, which would otherwise spoil every position for
    // good.
    if (!(realDeltaSeconds > 0.0) || !std::isfinite(realDeltaSeconds) || allPaused_) return;
    // Walk backwards so that ending a voice does not disturb the ones still to visit.
    for (std::size_t i = voices_.size(); i-- > 0;) {
        Voice& v = voices_[i];
        if (v.paused) continue;
        // Position counts clip time: at pitch 2, half a second of real time moves the voice by one
        // second.
        v.position += realDeltaSeconds * v.options.pitch;
        if (v.position < v.lengthSeconds) continue;
        // The remainder copes with a step longer than the clip: position 5 in a 2 second loop
        // becomes 1. After EndAt the reference `v` no longer refers to this voice and must not be
        // used.
        if (v.options.loop)
            v.position = std::fmod(v.position, v.lengthSeconds);
        else
            EndAt(i, EndReason::Finished);
    }
}

float SilentAudioDevice::EffectiveVolumeOf(const Voice& voice) const {
    // Muting leaves the stored volumes alone, so unmuting brings back the earlier levels,
    // including changes made meanwhile.
    if (muted_) return 0.0f;
    return voice.options.volume * BusVolume(voice.options.bus) * masterVolume_;
}

SilentAudioDevice::Voice* SilentAudioDevice::FindVoice(VoiceId voice) {
    if (voice == noVoice) return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

const SilentAudioDevice::Voice* SilentAudioDevice::FindVoice(VoiceId voice) const {
    return const_cast<SilentAudioDevice*>(this)->FindVoice(voice);
}

void SilentAudioDevice::EndAt(std::size_t index, EndReason reason) {
    // A copy is needed because erasing destroys the element before the hook receives it.
    const Voice ended = voices_[index];
    voices_.erase(voices_.begin() + std::ptrdiff_t(index));
    OnVoiceEnded(ended, reason);
}

void SilentAudioDevice::AnnounceVolumes() {
    // Hooks called from here must not start or end voices, as that would invalidate the iteration.
    for (const Voice& v : voices_) OnVoiceVolumeChanged(v, EffectiveVolumeOf(v));
}

}  // namespace engine
