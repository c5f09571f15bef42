/*
 * Follows a source component from clip name to device voice: a rendered beep goes into the
 * library, the source finds it by name, and the checks cover its natural end, looping and
 * disabling.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

TEST_F(EngineTest, AudioSourcePlaysInRealTimeAndStopsWhenDisabled) {
    auto& audio = engine.Get<engine::AudioSystem>();
    engine::ClipSynth synth(1, 1);
    engine::SynthNote note;
    note.hold = 0.5f;
    synth.Add(note);
    // The clip must be in the library before SetClip looks for it.
    audio.GetLibrary().Add(synth.Render("beep", 0.8f));
    auto* go = scene().CreateGameObject("AudioSource");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip("beep");
    ASSERT_NE(source->clip, nullptr);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    engine::Time::SetTimeScale(0.0f);  // a paused game does not hold sound back
    Frames(20);
    EXPECT_TRUE(source->IsPlaying());
    Frames(30);
    EXPECT_FALSE(source->IsPlaying());

    // Without looping, the beep has ended by 50 frames, so still playing after 60 proves the loop.
    source->loop = true;
    source->Play();
    Frames(60);
    EXPECT_TRUE(source->IsPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.GetDevice().ActiveVoiceCount(), 0);
}
