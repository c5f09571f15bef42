/*
 * Builds sound clips and converts them to 16-bit PCM. The constructor first brings its input into
 * the form the other methods count on: one or two channels, with complete left-right pairs.
 * Conversion then picks its path by comparing stored and requested channel counts.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// The counter is atomic, so clips made on different threads still get distinct ids.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Clamping first prevents overflow. With this scale, 1 gives 32767, -1 gives -32767 and 0.5 rounds
// to 16384.
std::int16_t ToS16(float v) {
    v = std::clamp(v, -1.0f, 1.0f);
    return std::int16_t(std::lround(v * 32767.0f));
}

}  // namespace

AudioClip::AudioClip() : id_(NextClipId()) {}

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)), id_(NextClipId()) {
    if (channels_ != 1 && channels_ != 2) {
        LogLine(LogLevel::Warning) << "audio clip '" << name_ << "': " << channels_
                                   << " channels is not supported, treated as mono";
        channels_ = 1;
    }
    // Must follow the channel correction, since a clip turned into mono keeps an odd count.
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.pop_back();
}

float AudioClip::Peak() const noexcept {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::vector<std::int16_t> AudioClip::ToPcm16(int outChannels) const {
    outChannels = outChannels == 2 ? 2 : 1;
    const std::size_t frames = FrameCount();
    std::vector<std::int16_t> out(frames * std::size_t(outChannels));
    for (std::size_t f = 0; f < frames; ++f) {
        if (channels_ == outChannels) {
            for (int c = 0; c < outChannels; ++c)
                out[f * outChannels + c] = ToS16(samples_[f * channels_ + c]);
        } else if (channels_ == 1) {  // mono to stereo
            const std::int16_t s = ToS16(samples_[f]);
            out[f * 2] = s;
            out[f * 2 + 1] = s;
        } else {  // stereo to mono
            // Halving the sum keeps full-scale input in range: 1.0 and 0.5 give 0.75.
            out[f] = ToS16(0.5f * (samples_[f * 2] + samples_[f * 2 + 1]));
        }
    }
    return out;
}

}  // namespace engine
