#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Subsystem.h"

#include <memory>

namespace engine {

/// The engine's sound: one device (silent until a backend installs a real one) and the
/// library of clips by name. Voices advance with real time at the end of every frame.
class AudioSystem : public Subsystem {
public:
    static constexpr int frameRank = subsystem_rank::audio;
    AudioSystem();
    ~AudioSystem() override;

    [[nodiscard]] AudioDevice& GetDevice() noexcept { return *device_; }
    [[nodiscard]] AudioLibrary& GetLibrary() noexcept { return library_; }
    /// Replaces the device (the window backend installs the SDL one); voices on the old
    /// device stop.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    void OnEndFrame() override;

private:
    std::unique_ptr<AudioDevice> device_;
    AudioLibrary library_;
};

}  // namespace engine
