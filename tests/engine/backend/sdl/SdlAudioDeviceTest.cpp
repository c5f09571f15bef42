/*
 * Runs the SDL device with and without a working output and expects the same voice rules in both
 * cases. The driver is chosen through an environment variable, so each test sets it before
 * building a device. Warnings are collected to show that a missing output is reported once.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Chooses SDL's audio driver for one test and restores the environment after it.
class AudioDriver {
public:
    // Declare this before the device: SDL reads the variable when the device opens, and the
    // reverse order of destruction then closes the device first. The old value is copied because
    // setenv may invalidate the pointer from getenv.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // An empty `old_` stands for a variable that was not set.
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

// The sink writes to a local, so it is removed before returning.
std::vector<std::string> WarningsDuring(const std::function<void()>& f) {
    std::vector<std::string> lines;
    const int id = Log::AddSink([&](LogLevel level, std::string_view m) {
        if (level >= LogLevel::Warning) lines.emplace_back(m);
    });
    f();
    Log::RemoveSink(id);
    return lines;
}

AudioClip Tone(double seconds) {
    std::vector<float> s(std::size_t(seconds * AudioClip::sampleRate));
    // A square wave that changes sign every 50 samples.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.2f * float((i / 50) % 2 ? 1 : -1);
    return AudioClip("tone", 1, std::move(s));
}

void RunFrames(AudioDevice& device, int frames) {
    for (int i = 0; i < frames; ++i) device.Update(1.0 / 60.0);
}

}  // namespace

// SDL's "dummy" driver mixes in a thread without hardware, so the real mixer path runs in CI.
TEST(SdlAudioDevice, PlaysThroughTheMixerWithTheSilentDevicesTiming) {
    AudioDriver driver("dummy");
    SdlAudioDevice device(4);
    ASSERT_TRUE(device.IsAudible());
    const AudioClip clip = Tone(0.5);
    const VoiceId music = device.Play(clip, {.loop = true, .bus = AudioBus::Music});
    const VoiceId shot = device.Play(clip, {.pitch = 2.0f});
    VoiceId extra[3];
    // The loop, `shot` and two of these fill the four places, so the third one needs a steal.
    for (VoiceId& v : extra) v = device.Play(clip, {.volume = 0.3f});  // steals `shot`
    EXPECT_EQ(device.StateOf(shot), VoiceState::Stopped);

    device.PauseAll();
    RunFrames(device, 60);
    EXPECT_TRUE(device.IsPlaying(music) == false && device.PositionSeconds(music) == 0.0);
    device.ResumeAll();
    device.SetBusVolume(AudioBus::Effects, 0.5f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(extra[0]), 0.15f);

    // 31 frames are just over the clip's 0.5 s.
    RunFrames(device, 31);
    for (VoiceId v : extra) EXPECT_EQ(device.StateOf(v), VoiceState::Stopped);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_EQ(device.ActiveVoiceCount(), 1);
    // Many pitches make many converted copies; the cache must cope.
    for (int i = 0; i < 300; ++i) device.Play(clip, {.pitch = 0.5f + 0.01f * float(i)});
    // No time passes between the plays, so later ones steal from earlier ones, and the loop plus
    // three shots remain.
    EXPECT_EQ(device.ActiveVoiceCount(), 4);
}

TEST(SdlAudioDevice, WithoutSoundOutputItLogsOnceAndBehavesLikeTheSilentDevice) {
    AudioDriver driver("no-such-driver");
    std::vector<std::string> warnings;
    // The device lives and dies inside the lambda, so warnings from its whole life are counted,
    // not just those from opening.
    auto run = [&] {
        SdlAudioDevice device;
        EXPECT_FALSE(device.IsAudible());
        const AudioClip clip = Tone(0.25);
        const VoiceId v = device.Play(clip);
        EXPECT_TRUE(device.IsPlaying(v));
        // 0.25 s is 15 frames, plus one to spare.
        RunFrames(device, 16);
        EXPECT_EQ(device.StateOf(v), VoiceState::Stopped);
    };
    warnings = WarningsDuring(run);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound output"), std::string::npos);
}

TEST(SdlAudioDevice, ASecondDeviceStaysSilent) {
    AudioDriver driver("dummy");
    // `first` has to stay alive while the second is built, as it holds the output that the second
    // is denied.
    SdlAudioDevice first;
    ASSERT_TRUE(first.IsAudible());
    const auto warnings = WarningsDuring([] {
        SdlAudioDevice second;
        EXPECT_FALSE(second.IsAudible());
    });
    EXPECT_EQ(warnings.size(), 1u);
}
