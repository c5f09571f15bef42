#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A named piece of sound held in memory: 32-bit float PCM in [-1, 1] at 44100 Hz, mono or
/// stereo (interleaved left, right). Clips are immutable once made; every clip gets an id of
/// its own so a backend can cache a converted copy without trusting addresses.
class AudioClip {
public:
    static constexpr int sampleRate = 44100;

    /// An empty mono clip with no name.
    AudioClip();
    /// Takes interleaved float samples; `channels` outside 1..2 is logged and treated as mono,
    /// and a stereo buffer of odd length loses its last sample.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    [[nodiscard]] const std::string& Name() const noexcept { return name_; }
    /// 1 (mono) or 2 (stereo).
    [[nodiscard]] int Channels() const noexcept { return channels_; }
    /// Samples per channel.
    [[nodiscard]] std::size_t FrameCount() const noexcept { return samples_.size() / std::size_t(channels_); }
    [[nodiscard]] double LengthSeconds() const noexcept { return double(FrameCount()) / sampleRate; }
    [[nodiscard]] bool Empty() const noexcept { return samples_.empty(); }
    /// Interleaved samples, FrameCount() * Channels() of them.
    [[nodiscard]] std::span<const float> Samples() const noexcept { return samples_; }
    /// Unique per clip made in this process (never 0).
    [[nodiscard]] std::uint64_t Id() const noexcept { return id_; }
    /// The largest absolute sample value (0 for silence).
    [[nodiscard]] float Peak() const noexcept;

    /// The samples as signed 16-bit, interleaved, with `outChannels` (1 or 2) channels:
    /// mono is copied to both sides, stereo is averaged down to mono.
    [[nodiscard]] std::vector<std::int16_t> ToPcm16(int outChannels) const;

private:
    std::string name_;
    int channels_ = 1;
    std::vector<float> samples_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
