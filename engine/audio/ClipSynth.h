#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

/// Attack, decay and release in seconds; sustain is the level held until note off (0..1).
/// A note released before its decay ends releases from the level it had reached.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    float sustain = 0.7f;
    double release = 0.08;
};

/// One sounding layer of a clip.
struct SynthNote {
    Waveform wave = Waveform::Sine;
    double start = 0.0;  ///< seconds from the clip's start
    double hold = 0.1;   ///< seconds from note on to note off; the release follows
    /// Pitch in Hz, sweeping exponentially from `fromHz` to `toHz` (0: no sweep). For noise,
    /// the cut-off of its low-pass filter (0: unfiltered).
    float fromHz = 440.0f;
    float toHz = 0.0f;
    double sweepSeconds = 0.0;  ///< how long the sweep takes; 0: the whole note (hold + release)
    float gain = 0.5f;
    Envelope envelope;
    float pan = 0.0f;           ///< -1 left .. 1 right; used by stereo clips
    float vibratoHz = 0.0f;     ///< pitch wobble rate
    float vibratoDepth = 0.0f;  ///< pitch wobble as a fraction of the pitch (0.02 = 2 %)
    float duty = 0.5f;          ///< square wave high fraction
};

/// One line of a music loop: a note per step, played with the `voice` settings (its wave,
/// gain, envelope, pan, vibrato; its start, hold and pitch come from the step).
struct MusicTrack {
    static constexpr int rest = -1;  ///< no note on this step
    static constexpr int tie = -2;   ///< the previous note goes on through this step

    SynthNote voice;
    std::vector<int> steps;      ///< MIDI note numbers (69 = A 440 Hz), `rest` or `tie`
    double holdSteps = 0.8;      ///< note length in steps before its release
    float sweepSemitones = 0.0f; ///< each note sweeps by this much (drums: a falling kick)
};

/// A loop of `stepCount` steps; a track shorter than that repeats to fill it.
struct MusicLoop {
    double bpm = 120.0;
    int stepsPerBeat = 4;
    int stepCount = 0;  ///< 0: the longest track's length
    std::vector<MusicTrack> tracks;
};

/// Builds clips from simple synthesised layers: tones and sweeps, filtered noise bursts, each
/// with an ADSR envelope, chords, arpeggios and seamless music loops. Rendering is
/// deterministic (the noise comes from `seed`), so a clip sounds the same at every start.
class ClipSynth {
public:
    /// `channels` is 1 or 2 (others are treated as 1).
    explicit ClipSynth(int channels = 1, std::uint32_t seed = 1);

    /// Adds one layer.
    ClipSynth& Add(const SynthNote& note);
    /// Adds `note` once per pitch, all starting together, the gain shared between them.
    ClipSynth& Chord(const SynthNote& note, std::span<const float> hz);
    /// Adds `note` once per pitch, each `stepSeconds` after the previous one.
    ClipSynth& Arpeggio(const SynthNote& note, std::span<const float> hz, double stepSeconds);

    /// Where the last release ends, in seconds.
    [[nodiscard]] double LengthSeconds() const;
    [[nodiscard]] bool Empty() const noexcept { return notes_.empty(); }

    /// Mixes the layers into a clip as long as the last release, scaled so its loudest
    /// sample is `peak` (0..1). No layers, or silence, gives a silent clip of `LengthSeconds`.
    [[nodiscard]] AudioClip Render(std::string name, float peak = 0.8f) const;
    /// Mixes the layers into a clip of exactly `loopSeconds` that repeats without a seam:
    /// whatever sounds past the end is folded back onto the start.
    [[nodiscard]] AudioClip RenderLoop(std::string name, double loopSeconds, float peak = 0.8f) const;

    /// A stereo music loop from tracks of steps; its length is stepCount steps at `bpm`.
    [[nodiscard]] static AudioClip RenderMusic(std::string name, const MusicLoop& loop, float peak = 0.8f,
                                               std::uint32_t seed = 1);
    /// The length of a MusicLoop in seconds.
    [[nodiscard]] static double MusicLengthSeconds(const MusicLoop& loop);

    /// Frequency of a MIDI note number (69 = A4 = 440 Hz).
    [[nodiscard]] static float Hz(float midiNote);

private:
    std::vector<float> Mix(std::size_t frames, bool wrap) const;
    AudioClip Finish(std::string name, std::vector<float> samples, float peak) const;

    int channels_;
    std::uint32_t seed_;
    std::vector<SynthNote> notes_;
};

}  // namespace engine
