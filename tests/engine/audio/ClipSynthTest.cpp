/*
 * Renders short recipes and measures the samples instead of comparing them with stored sound.
 * Pitch is read from zero crossings, level from the root mean square over a time window, and
 * smoothness from the largest jump between frames. The windows are chosen to fall inside a known
 * part of a note, such as its held level, its release or the gap after it, so changing a note's
 * times means moving its windows too.
 */
#include "engine/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// The envelope is attack, decay, held level and release, with the times in seconds. The release
// follows the hold, so the defaults last 0.2 + 0.05 = 0.25 s.
SynthNote Note(Waveform wave, float hz, double hold = 0.2, Envelope env = {0.005, 0.02, 0.8f, 0.05}) {
    SynthNote n;
    n.wave = wave;
    n.fromHz = hz;
    n.hold = hold;
    n.envelope = env;
    return n;
}

// Rising zero crossings per second of one channel between two times.
double CrossingsPerSecond(const AudioClip& clip, double from, double to, int channel = 0) {
    const auto s = clip.Samples();
    const int ch = clip.Channels();
    const auto a = std::size_t(from * AudioClip::sampleRate), b = std::size_t(to * AudioClip::sampleRate);
    int crossings = 0;
    // A periodic tone rises through zero once per cycle, so the count divided by the seconds is
    // its frequency. Starting at a + 1 keeps f - 1 inside the window. Samples are interleaved,
    // hence the step of `ch`.
    for (std::size_t f = a + 1; f < b; ++f)
        if (s[(f - 1) * ch + channel] < 0.0f && s[f * ch + channel] >= 0.0f) ++crossings;
    return crossings / (to - from);
}

// Gives the steepest change the sound makes by itself, the yardstick for judging a loop's seam.
float MaxStep(const AudioClip& clip, int channel) {
    const auto s = clip.Samples();
    const int ch = clip.Channels();
    float step = 0.0f;
    for (std::size_t f = 1; f < clip.FrameCount(); ++f)
        step = std::max(step, std::fabs(s[f * ch + channel] - s[(f - 1) * ch + channel]));
    return step;
}

// Root mean square of the first channel between two times.
float Rms(const AudioClip& clip, double from, double to) {
    const auto s = clip.Samples();
    const int ch = clip.Channels();
    const auto a = std::size_t(from * AudioClip::sampleRate), b = std::size_t(to * AudioClip::sampleRate);
    double sum = 0.0;
    for (std::size_t f = a; f < b; ++f) sum += double(s[f * ch]) * s[f * ch];
    return float(std::sqrt(sum / double(b - a)));
}

}  // namespace

TEST(ClipSynth, EveryWaveformRendersAudibleBoundedSoundOfTheNoteLength) {
    for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw, Waveform::Noise}) {
        SCOPED_TRACE(int(wave));
        ClipSynth synth;
        synth.Add(Note(wave, 2000.0f, 0.2));
        const AudioClip clip = synth.Render("w", 0.8f);
        // 0.2 s of hold plus 0.05 s of release, to within one frame.
        EXPECT_NEAR(clip.LengthSeconds(), 0.25, 1.0 / AudioClip::sampleRate);
        EXPECT_FLOAT_EQ(clip.Peak(), 0.8f);
        EXPECT_GT(Rms(clip, 0.05, 0.15), 0.1f);
        EXPECT_EQ(clip.Samples().front(), 0.0f);           // the attack starts from silence
        EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f);  // and the release ends in it
    }
}

TEST(ClipSynth, TonesHaveTheirPitchAndSweepsMoveIt) {
    ClipSynth steady;
    steady.Add(Note(Waveform::Sine, 440.0f, 0.5));
    // In a 0.3 s window one crossing more or less shifts the result by 3.3 Hz, so the tolerance
    // allows about three.
    EXPECT_NEAR(CrossingsPerSecond(steady.Render("a"), 0.1, 0.4), 440.0, 10.0);

    ClipSynth square;
    square.Add(Note(Waveform::Square, 220.0f, 0.5));
    EXPECT_NEAR(CrossingsPerSecond(square.Render("s"), 0.1, 0.4), 220.0, 10.0);

    ClipSynth sweep;
    SynthNote n = Note(Waveform::Sine, 200.0f, 1.0);
    n.toHz = 800.0f;
    n.sweepSeconds = 1.0;
    sweep.Add(n);
    const AudioClip up = sweep.Render("up");
    // The sweep moves by equal ratios: after t seconds the pitch is 200 * 4^t. Each window is
    // compared with the pitch at its middle, about 214 Hz at 0.05 s and 746 Hz at 0.95 s. One
    // crossing in 0.1 s counts for 10 Hz, which is why the tolerances are wide.
    EXPECT_NEAR(CrossingsPerSecond(up, 0.0, 0.1), 200.0 * std::pow(4.0, 0.05), 20.0);
    EXPECT_NEAR(CrossingsPerSecond(up, 0.9, 1.0), 200.0 * std::pow(4.0, 0.95), 40.0);
}

TEST(ClipSynth, EnvelopeShapesTheLevel) {
    ClipSynth synth;
    // Full level after the attack, half level held, then silence after the release.
    synth.Add(Note(Waveform::Sine, 1000.0f, 0.6, {0.01, 0.1, 0.5f, 0.1}));
    const AudioClip clip = synth.Render("env", 1.0f);
    // By 0.3 s the attack and decay, 0.11 s together, are over, so this window sees only the held
    // level. The early one starts just after the 0.01 s attack, where the decay has barely begun;
    // the tolerance covers that small drop.
    const float decayed = Rms(clip, 0.3, 0.5);
    const float early = Rms(clip, 0.011, 0.02);
    EXPECT_NEAR(decayed / early, 0.5f, 0.06f);
    // The note ends at 0.6 + 0.1 = 0.7 s, so this is the last tenth of the release.
    EXPECT_LT(Rms(clip, 0.69, 0.7), 0.01f);
}

TEST(ClipSynth, NoiseIsRepeatableForASeedAndDiffersAcrossSeeds) {
    auto render = [](std::uint32_t seed) {
        ClipSynth synth(1, seed);
        synth.Add(Note(Waveform::Noise, 3000.0f, 0.1));
        return synth.Render("n");
    };
    const AudioClip a = render(5), b = render(5), c = render(6);
    // This form of std::equal reads as many samples from the second clip as the first one has. The
    // clips come from the same note, so their lengths match.
    EXPECT_TRUE(std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin()));
    EXPECT_FALSE(std::equal(a.Samples().begin(), a.Samples().end(), c.Samples().begin()));
}

TEST(ClipSynth, ArpeggiosAndChordsLayOutTheirNotes) {
    // The base pitch is left at zero because the list of notes supplies the pitches.
    const SynthNote base = Note(Waveform::Triangle, 0.0f, 0.1, {0.002, 0.02, 0.7f, 0.05});
    const float notes[] = {262.0f, 330.0f, 392.0f, 523.0f};

    ClipSynth arp;
    arp.Arpeggio(base, notes, 0.2);
    // The fourth note starts at 3 * 0.2 = 0.6 s and lasts 0.1 s of hold plus 0.05 s of release.
    EXPECT_NEAR(arp.LengthSeconds(), 0.6 + 0.15, 1e-9);
    const AudioClip run = arp.Render("arp");
    EXPECT_NEAR(CrossingsPerSecond(run, 0.02, 0.1), 262.0, 25.0);
    EXPECT_NEAR(CrossingsPerSecond(run, 0.62, 0.7), 523.0, 25.0);
    EXPECT_LT(Rms(run, 0.16, 0.2), 0.02f);  // a gap between the first and second note

    ClipSynth chord;
    chord.Chord(base, notes);
    // The notes of a chord start together, so it is as long as a single note.
    EXPECT_NEAR(chord.LengthSeconds(), 0.15, 1e-9);
    EXPECT_GT(chord.Render("chord").Peak(), 0.0f);
}

TEST(ClipSynth, LoopFoldsItsTailOntoTheStartWithoutASeam) {
    ClipSynth synth(2);
    SynthNote late = Note(Waveform::Sine, 300.0f, 0.4);
    late.start = 0.8;  // rings 0.25 s past the end of a 1 s loop
    synth.Add(late);
    const AudioClip loop = synth.RenderLoop("loop", 1.0);
    ASSERT_EQ(loop.FrameCount(), std::size_t(AudioClip::sampleRate));
    EXPECT_EQ(loop.Channels(), 2);
    EXPECT_GT(Rms(loop, 0.0, 0.1), 0.1f);
    // The note sounds from 0.8 s to 1.25 s, and the part past 1 s lands on 0 to 0.25 s. The middle
    // of the loop must therefore stay silent.
    EXPECT_LT(Rms(loop, 0.4, 0.7), 0.001f);
    for (int ch = 0; ch < 2; ++ch) {
        const auto s = loop.Samples();
        // On repeat the last frame is followed by the first, so the jump between them may be no
        // larger than those within the loop, give or take 1 %.
        const float seam = std::fabs(s[ch] - s[(loop.FrameCount() - 1) * 2 + ch]);
        EXPECT_LE(seam, MaxStep(loop, ch) * 1.01f);
    }
}

TEST(ClipSynth, MusicLoopHasItsLengthTiesAndSilentEdges) {
    MusicLoop music;
    music.bpm = 120.0;
    music.stepsPerBeat = 4;  // 0.125 s a step
    MusicTrack melody;
    melody.voice = Note(Waveform::Square, 0.0f, 0.0, {0.005, 0.02, 0.7f, 0.03});
    melody.steps = {69, MusicTrack::tie, MusicTrack::tie, MusicTrack::rest, 72, MusicTrack::rest,
                    MusicTrack::rest, MusicTrack::rest};
    melody.holdSteps = 0.5;
    music.tracks.push_back(melody);
    // Sixteen steps of 0.125 s make 2 s, and the eight-step melody fills 1 s of it.
    music.stepCount = 16;  // the track plays twice

    EXPECT_DOUBLE_EQ(ClipSynth::MusicLengthSeconds(music), 2.0);
    const AudioClip clip = ClipSynth::RenderMusic("m", music);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.FrameCount(), std::size_t(2 * AudioClip::sampleRate));
    // The tied A sounds through three steps; the C is a half-step blip.
    EXPECT_GT(Rms(clip, 0.2, 0.3), 0.1f);
    // The C starts at step 4, 0.5 s in, holds for 0.0625 s and fades within 0.03 s, so it is over
    // before 0.6 s.
    EXPECT_LT(Rms(clip, 0.7, 0.95), 0.001f);
    EXPECT_GT(Rms(clip, 1.2, 1.3), 0.1f);  // the second time round
    EXPECT_LT(std::fabs(clip.Samples().front()), 0.01f);
    EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f);
}

TEST(ClipSynth, BadRecipesGiveSafeClips) {
    ClipSynth synth;
    EXPECT_TRUE(synth.Render("empty").Empty());
    EXPECT_TRUE(synth.RenderLoop("bad", -1.0).Empty());
    SynthNote quiet = Note(Waveform::Sine, 440.0f);
    quiet.gain = 0.0f;
    synth.Add(quiet);
    const AudioClip clip = synth.Render("quiet");
    // A silent note still takes up time, so the clip has frames. Scaling to the peak has to cope
    // with a loudest sample of zero.
    EXPECT_FALSE(clip.Empty());
    EXPECT_EQ(clip.Peak(), 0.0f);

    ClipSynth endless;
    endless.Add(Note(Waveform::Sine, 440.0f, 1e12));  // a typo in a recipe
    // The length is capped at 120 s; rendering the full hold would need an impossible amount of
    // memory.
    EXPECT_NEAR(endless.Render("endless").LengthSeconds(), 120.0, 0.01);
}
