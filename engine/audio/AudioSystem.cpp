/*
 * Starts with a silent device, so one is present from construction, and advances its voices by
 * unscaled time.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : device_(std::make_unique<SilentAudioDevice>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Null is ignored because GetDevice dereferences the pointer unchecked.
    if (!device) return;
    device_->StopAll();
    device_ = std::move(device);
}

void AudioSystem::OnEndFrame() { device_->Update(Time::UnscaledDeltaTime()); }

}  // namespace engine
