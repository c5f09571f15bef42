/*
 * Plays a clip through the current engine's audio device, remembering only the id of the voice it
 * started. The control methods look the audio system up on every call and pass that id on, doing
 * nothing to the device when there is no current engine or no voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
AudioSystem* System() {
    Engine* e = Engine::Current();
    return e ? &e->Get<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::SetClip(const std::string& name) {
    if (auto* s = System()) clip = s->GetLibrary().Find(name);
}

void AudioSource::Play() {
    auto* s = System();
    if (!s || !clip) return;
    // Only one id is kept, so without this the earlier voice would play on beyond the reach of
    // Stop.
    Stop();
    // A muted source still starts its voice, at volume 0, so RefreshVolume can make it heard
    // later.
    voice_ = s->GetDevice().Play(*clip, PlayOptions{mute ? 0.0f : volume, loop, pitch, bus});
}

void AudioSource::Stop() {
    if (auto* s = System(); s && voice_ != noVoice) s->GetDevice().Stop(voice_);
    voice_ = noVoice;
}

void AudioSource::Pause() {
    if (auto* s = System(); s && voice_ != noVoice) s->GetDevice().Pause(voice_);
}

void AudioSource::UnPause() {
    if (auto* s = System(); s && voice_ != noVoice) s->GetDevice().Resume(voice_);
}

// The voice id is dropped, so Stop, Pause and RefreshVolume do not affect this sound.
void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (auto* s = System()) s->GetDevice().Play(oneShot, PlayOptions{mute ? 0.0f : volume * volumeScale, false, pitch, bus});
}

bool AudioSource::IsPlaying() const {
    auto* s = System();
    return s && voice_ != noVoice && s->GetDevice().StateOf(voice_) == VoiceState::Playing;
}

void AudioSource::RefreshVolume() {
    if (auto* s = System(); s && voice_ != noVoice) s->GetDevice().SetVoiceVolume(voice_, mute ? 0.0f : volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Describe(nlohmann::json& out) const {
    out["audio"] = {{"clip", clip ? clip->Name() : ""}, {"playing", IsPlaying()}, {"mute", mute}, {"volume", volume}};
}

}  // namespace engine
