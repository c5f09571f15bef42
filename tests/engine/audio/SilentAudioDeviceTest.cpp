/*
 * Drives the device that produces no sound but keeps the books on voices: position, state, volume,
 * and who gives way when it is full. Time moves only when a test calls Update, so seconds of
 * playback pass at once and the results do not depend on the machine. Voices are handled through
 * the ids that Play returns, and a voice that has ended is still queried by its id and answers
 * Stopped.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace engine;

namespace {

// A clip of exactly `seconds` of a constant level; the device only cares about its length.
AudioClip ClipOf(double seconds, const char* name = "test") {
    // The frame count is cut to a whole number, so lengths that divide evenly at the sample rate
    // keep the expected positions exact.
    return AudioClip(name, 1, std::vector<float>(std::size_t(seconds * AudioClip::sampleRate), 0.25f));
}

// Advances like a game at 60 frames per second.
void RunFrames(AudioDevice& device, int frames) {
    for (int i = 0; i < frames; ++i) device.Update(1.0 / 60.0);
}

}  // namespace

TEST(SilentAudioDevice, OneShotPlaysForItsLengthOverPitch) {
    struct Case {
        double seconds;
        float pitch;
        int framesStillPlaying;  // last frame at which it must still play
    };
    // A voice lasts seconds / pitch * 60 frames: 0.5 s at pitch 2 is 15 frames, so it must still
    // play at 14. The values are one frame short of the end.
    for (const Case c : {Case{0.5, 1.0f, 29}, Case{0.5, 2.0f, 14}, Case{1.0, 0.5f, 119}, Case{2.0, 1.0f, 119}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch);
        SilentAudioDevice device;
        const AudioClip clip = ClipOf(c.seconds);
        const VoiceId voice = device.Play(clip, {.pitch = c.pitch});
        ASSERT_NE(voice, noVoice);
        EXPECT_TRUE(device.IsPlaying(voice));
        RunFrames(device, c.framesStillPlaying);
        EXPECT_TRUE(device.IsPlaying(voice));
        // The position is measured in clip time, so it runs faster with pitch: 14 frames at pitch
        // 2 reach 0.467 s.
        EXPECT_NEAR(device.PositionSeconds(voice), c.framesStillPlaying / 60.0 * c.pitch, 1e-9);
        // One frame reaches the end; the second leaves room for rounding in the summed frame
        // times.
        RunFrames(device, 2);
        EXPECT_EQ(device.StateOf(voice), VoiceState::Stopped);
        EXPECT_EQ(device.ActiveVoiceCount(), 0);
    }
}

TEST(SilentAudioDevice, LoopKeepsPlayingAndWrapsItsPosition) {
    SilentAudioDevice device;
    const AudioClip clip = ClipOf(0.75);
    const VoiceId loop = device.Play(clip, {.loop = true});
    RunFrames(device, 600);  // 10 s
    EXPECT_TRUE(device.IsPlaying(loop));
    EXPECT_NEAR(device.PositionSeconds(loop), 0.25, 1e-6);  // 10 s = 13 loops + 0.25 s
    device.Stop(loop);
    EXPECT_EQ(device.StateOf(loop), VoiceState::Stopped);
}

TEST(SilentAudioDevice, PausedVoicesDoNotAdvance) {
    SilentAudioDevice device;
    const AudioClip clip = ClipOf(1.0);
    const VoiceId a = device.Play(clip);
    const VoiceId b = device.Play(clip);
    RunFrames(device, 30);

    device.Pause(a);
    EXPECT_EQ(device.StateOf(a), VoiceState::Paused);
    EXPECT_FALSE(device.IsPlaying(a));
    // Voice b has had 75 frames, more than its 60. Voice a stopped counting at frame 30, which is
    // 0.5 s.
    RunFrames(device, 45);  // b runs out, a stays where it was
    EXPECT_EQ(device.StateOf(b), VoiceState::Stopped);
    EXPECT_NEAR(device.PositionSeconds(a), 0.5, 1e-9);

    device.Resume(a);
    // 30 + 29 = 59 of 60 frames, so it must still be playing; two more take it past the end.
    RunFrames(device, 29);
    EXPECT_TRUE(device.IsPlaying(a));
    RunFrames(device, 2);
    EXPECT_EQ(device.StateOf(a), VoiceState::Stopped);
}

TEST(SilentAudioDevice, PauseAllHoldsEveryVoiceAndKeepsOwnPauses) {
    SilentAudioDevice device;
    const AudioClip clip = ClipOf(1.0);
    const VoiceId music = device.Play(clip, {.loop = true, .bus = AudioBus::Music});
    const VoiceId held = device.Play(clip);
    device.Pause(held);

    device.PauseAll();  // an ad starts
    // A sound started during the global pause gets a voice at once, but waits at zero until
    // ResumeAll.
    const VoiceId during = device.Play(clip);
    EXPECT_TRUE(device.IsAllPaused());
    for (VoiceId v : {music, held, during}) EXPECT_EQ(device.StateOf(v), VoiceState::Paused);
    RunFrames(device, 120);
    for (VoiceId v : {music, held, during}) EXPECT_EQ(device.PositionSeconds(v), 0.0);

    device.ResumeAll();  // the ad is over
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_TRUE(device.IsPlaying(during));
    // The voice's own pause is kept apart from the global one, so ending the ad must not start a
    // sound the game had paused itself.
    EXPECT_EQ(device.StateOf(held), VoiceState::Paused);
    RunFrames(device, 30);
    EXPECT_NEAR(device.PositionSeconds(during), 0.5, 1e-9);
}

TEST(SilentAudioDevice, FullDeviceStealsTheOldestOneShotAndNeverALoop) {
    SilentAudioDevice device(3);
    const AudioClip clip = ClipOf(1.0);
    const VoiceId music = device.Play(clip, {.loop = true});
    const VoiceId first = device.Play(clip);
    const VoiceId second = device.Play(clip);

    // The three voices are taken. `music` is the oldest but loops, so the choice falls on `first`;
    // the next sound after that takes `second`.
    const VoiceId third = device.Play(clip);
    ASSERT_NE(third, noVoice);
    EXPECT_EQ(device.StateOf(first), VoiceState::Stopped);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_EQ(device.ActiveVoiceCount(), 3);
    EXPECT_EQ(device.StolenCount(), 1);

    const VoiceId fourth = device.Play(clip);
    EXPECT_EQ(device.StateOf(second), VoiceState::Stopped);
    EXPECT_TRUE(device.IsPlaying(fourth));
    EXPECT_TRUE(device.IsPlaying(music));
}

TEST(SilentAudioDevice, FullDeviceOfLoopsRefusesNewSounds) {
    SilentAudioDevice device(2);
    const AudioClip clip = ClipOf(1.0);
    const VoiceId a = device.Play(clip, {.loop = true});
    const VoiceId b = device.Play(clip, {.loop = true});
    // With only loops running there is nothing to steal, so the caller gets noVoice and must
    // expect that. Stopping a loop frees its place at once.
    EXPECT_EQ(device.Play(clip), noVoice);
    EXPECT_EQ(device.RefusedCount(), 1);
    EXPECT_TRUE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    device.Stop(a);
    EXPECT_NE(device.Play(clip), noVoice);
}

TEST(SilentAudioDevice, VolumesMultiplyAndMuteSilencesWithoutStopping) {
    SilentAudioDevice device;
    const AudioClip clip = ClipOf(1.0);
    const VoiceId effect = device.Play(clip, {.volume = 0.5f});
    const VoiceId music = device.Play(clip, {.volume = 1.0f, .loop = true, .bus = AudioBus::Music});

    device.SetMasterVolume(0.8f);
    device.SetBusVolume(AudioBus::Effects, 0.5f);
    device.SetBusVolume(AudioBus::Music, 0.0f);  // the music switch turned off
    // Voice, bus and master multiply: 0.5 * 0.5 * 0.8 = 0.2. The sound was played without naming a
    // bus, which puts it on Effects.
    EXPECT_FLOAT_EQ(device.EffectiveVolume(effect), 0.5f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(music), 0.0f);
    EXPECT_TRUE(device.IsPlaying(music));  // silent music keeps running

    device.SetVoiceVolume(effect, 3.0f);  // clamped to 1
    // 3.0 counts as 1, leaving 1 * 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(device.EffectiveVolume(effect), 0.5f * 0.8f);

    device.SetMuted(true);
    EXPECT_TRUE(device.IsMuted());
    EXPECT_FLOAT_EQ(device.EffectiveVolume(effect), 0.0f);
    EXPECT_TRUE(device.IsPlaying(effect));
    device.SetMuted(false);
    // Muting does not overwrite the stored volumes, so unmuting brings back the same 0.4.
    EXPECT_FLOAT_EQ(device.EffectiveVolume(effect), 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.8f);
    EXPECT_FLOAT_EQ(device.BusVolume(AudioBus::Effects), 0.5f);
}

TEST(SilentAudioDevice, EmptyClipsUnknownVoicesAndOddTimesAreHarmless) {
    SilentAudioDevice device;
    EXPECT_EQ(device.Play(AudioClip()), noVoice);
    // Ids that belong to no voice are ignored, so callers may stop a sound without checking
    // whether it still exists.
    device.Stop(12345);
    device.Pause(noVoice);
    device.SetVoiceVolume(777, 0.5f);
    EXPECT_EQ(device.StateOf(noVoice), VoiceState::Stopped);

    const AudioClip clip = ClipOf(1.0);
    const VoiceId v = device.Play(clip);
    // A negative or NaN step must leave the position alone; adding NaN once would spoil it for
    // good.
    device.Update(-1.0);
    device.Update(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(device.PositionSeconds(v), 0.0);
    device.Stop(v);
    // An old id kept by a caller can therefore not act on a newer sound by mistake.
    EXPECT_NE(device.Play(clip), v);  // ids are not reused
}
