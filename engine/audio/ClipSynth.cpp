/*
 * Turns note descriptions into sample buffers. Add, Chord and Arpeggio only collect notes; nothing
 * is computed until a render call, which fixes the frame count and lets Mix add each note into one
 * zeroed buffer through RenderNote. Finish then scales the sum to the requested peak, so note
 * gains matter only relative to each other. Render cuts whatever lies past the end, while
 * RenderLoop folds it back to the start. RenderMusic translates step tracks into notes on a
 * temporary stereo synth and ends in RenderLoop. Rendering leaves the collected notes and the seed
 * untouched, so repeating it gives the same samples.
 */
#include "engine/audio/ClipSynth.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double sampleRate = AudioClip::sampleRate;
constexpr double twoPi = 2.0 * std::numbers::pi;
// Longer than any sound a game means to make; a larger length is a mistake in the recipe.
constexpr double maxClipSeconds = 120.0;

// Removes most of the aliasing of a hard edge at phase 0 (polynomial band-limited step).
double PolyBlep(double t, double dt) {
    // Just after the edge the correction climbs from -1 to 0 over one sample step, and just before
    // it from 0 to 1. Added to a jump from -1 to 1, it makes both sides meet at 0. With dt at 0
    // neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// sin(2 pi phase) for phase in [0, 1), by a short odd polynomial (error below 1e-5), several
// times cheaper than std::sin; the synth evaluates millions of these at start-up.
double FastSine(double phase) {
    double x = 0.5 - phase;  // sin(2 pi p) = sin(2 pi (0.5 - p)), x in (-0.5, 0.5]
    // Folds the outer quarters back by symmetry, since the polynomial is accurate only near zero.
    // Phase 0.1 gives x = 0.4, folded to 0.1; phase 0.6 gives -0.1 and needs no folding.
    if (x > 0.25) x = 0.5 - x;
    else if (x < -0.25) x = -0.5 - x;
    const double y = twoPi * x;  // now in [-pi/2, pi/2]
    const double y2 = y * y;
    return y * (1.0 - y2 / 6.0 * (1.0 - y2 / 20.0 * (1.0 - y2 / 42.0 * (1.0 - y2 / 72.0))));
}

// The ADSR level at `t` seconds after note on for a note released at `hold`.
class EnvelopeShape {
public:
    // Negative times become 0, and the release keeps a tiny minimum so that its inverse stays
    // finite. With attack 0.005, decay 0.05, sustain 0.7 and hold 0.02, the release starts from 1
    // - 0.3 * 0.015 / 0.05 = 0.91, not from the sustain level.
    EnvelopeShape(const Envelope& e, double hold)
        : attack_(std::max(0.0, e.attack)), decay_(std::max(0.0, e.decay)),
          sustain_(std::clamp(double(e.sustain), 0.0, 1.0)), release_(std::max(1e-4, e.release)),
          hold_(std::max(0.0, hold)), releaseFrom_(BeforeRelease(hold_)) {}

    [[nodiscard]] double Length() const { return hold_ + release_; }

    [[nodiscard]] double Level(double t) const {
        if (t < hold_) return BeforeRelease(t);
        const double x = std::min(1.0, (t - hold_) * invRelease_);
        // A squared fall sounds natural and reaches zero without a corner.
        return releaseFrom_ * (1.0 - x) * (1.0 - x);
    }

private:
    [[nodiscard]] double BeforeRelease(double t) const {
        if (t < attack_) return t * invAttack_;
        if (t < attack_ + decay_) return 1.0 - (1.0 - sustain_) * (t - attack_) * invDecay_;
        return sustain_;
    }

    // Declaration order matters here: members are initialised in this order, and releaseFrom_ is
    // computed by BeforeRelease, which reads the times and inverses above it. It has to stay last.
    double attack_, decay_, sustain_, release_, hold_;
    double invAttack_ = attack_ > 0.0 ? 1.0 / attack_ : 0.0;
    double invDecay_ = decay_ > 0.0 ? 1.0 / decay_ : 0.0;
    double invRelease_ = 1.0 / release_;
    double releaseFrom_;
};

// A small, fast, deterministic noise source (xorshift32).
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state is never 0, so the result lies strictly between -1 and 1.
        return double(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Adds one note to `out`, which holds `frames` frames of `channels` interleaved samples. Existing
// content is kept, which is how layers mix; the sum may exceed 1 until Finish scales it.
void RenderNote(const SynthNote& note, std::vector<float>& out, int channels, std::size_t frames, bool wrap,
                std::uint32_t seed) {
    // The negated comparison also drops a NaN gain. A zero frame count must stop here because the
    // wrap below divides by it.
    if (frames == 0 || !(note.gain > 0.0f) || !std::isfinite(note.start) || note.start < 0.0) return;
    const EnvelopeShape envelope(note.envelope, note.hold);
    const auto noteFrames = std::size_t(std::ceil(std::min(envelope.Length(), maxClipSeconds) * sampleRate));
    const std::size_t startFrame = std::size_t(std::llround(note.start * sampleRate));
    if (!wrap && startFrame >= frames) return;

    double hz = std::max(0.0f, note.fromHz);
    const double toHz = note.toHz > 0.0f ? note.toHz : hz;
    const double sweepFrames =
        std::max(1.0, (note.sweepSeconds > 0.0 ? note.sweepSeconds : envelope.Length()) * sampleRate);
    // Multiplying by a fixed ratio per frame makes the sweep even in musical intervals. From 200
    // to 50 Hz over 1000 frames the ratio is 0.25^(1/1000), about 0.9986, and the pitch passes 100
    // Hz halfway.
    const double sweepStep = hz > 0.0 && toHz > 0.0 ? std::pow(toHz / hz, 1.0 / sweepFrames) : 1.0;

    const double pan = std::clamp(double(note.pan), -1.0, 1.0);
    // Constant-power panning: the squares of both factors add up to 1, so a sound keeps its
    // loudness as it moves. Centre gives about 0.707 on each side.
    const double left = channels == 2 ? std::cos((pan + 1.0) * std::numbers::pi / 4.0) : 1.0;
    const double right = channels == 2 ? std::sin((pan + 1.0) * std::numbers::pi / 4.0) : 1.0;
    const double duty = std::clamp(double(note.duty), 0.05, 0.95);

    Noise noise(seed);
    double low1 = 0.0, low2 = 0.0;  // two one-pole low-pass stages for noise
    // Saw and triangle start at a zero crossing, so a note never starts with a jump.
    double phase = note.wave == Waveform::Saw ? 0.5 : 0.0;

    constexpr double invRate = 1.0 / sampleRate;
    double inc = 0.0, dt = 0.0, noiseA = 1.0, noiseGain = 1.0;
    std::size_t frame = startFrame;
    for (std::size_t i = 0; i < noteFrames; ++i, ++frame) {
        if (frame >= frames) {
            if (!wrap) break;
            // Takes the remainder, not just one loop length, since a note may start several loops
            // late: with 1000 frames, start frame 2300 lands on 300.
            frame -= frames * (frame / frames);
        }
        const double t = double(i) * invRate;
        // Vibrato and the noise filter change slowly; working them out every 16 samples
        // (a third of a millisecond) keeps rendering cheap without an audible difference.
        if (i % 16 == 0 || note.toHz > 0.0f) {
            // Vibrato bends a copy, so it does not build up in `hz`, which only the sweep changes.
            // Sweeping notes come through here on every sample to keep the pitch smooth.
            double f = hz;
            if (note.vibratoDepth != 0.0f && note.vibratoHz > 0.0f)
                f *= 1.0 + note.vibratoDepth * std::sin(twoPi * note.vibratoHz * t);
            inc = f * invRate;
            dt = std::min(0.5, inc);
            if (note.wave == Waveform::Noise && f > 0.0 && i % 16 == 0) {
                // One-pole coefficient for the cut-off frequency. The gain limit of 8 takes hold
                // once noiseA falls below 1/64.
                const double w = twoPi * inc;
                noiseA = w / (1.0 + w);
                // The filter loses level as the cut-off falls; give most of it back so that
                // the gain of a dull rumble and of a bright hiss mean about the same.
                noiseGain = std::min(8.0, 1.0 / std::sqrt(noiseA));
            }
        }

        double v = 0.0;
        switch (note.wave) {
            case Waveform::Sine: v = FastSine(phase); break;
            case Waveform::Triangle:
                v = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
                break;
            case Waveform::Square: {
                // Phase measured from the falling edge, so the same correction serves both edges:
                // with duty 0.25, phase 0.25 gives 0. It is subtracted because this edge goes
                // down.
                double fall = phase + 1.0 - duty;
                if (fall >= 1.0) fall -= 1.0;
                v = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(fall, dt);
                break;
            }
            case Waveform::Saw: v = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Waveform::Noise:
                v = noise.Next();
                if (hz > 0.0) {
                    low1 += noiseA * (v - low1);
                    low2 += noiseA * (low1 - low2);
                    v = low2 * noiseGain;
                }
                break;
        }
        phase += inc;
        if (phase >= 1.0) phase -= std::floor(phase);
        // Once the sweep time is over the pitch stays where it arrived, near toHz, for the rest of
        // the note.
        if (double(i) < sweepFrames) hz *= sweepStep;

        const double s = v * envelope.Level(t) * note.gain;
        if (channels == 2) {
            out[frame * 2] += float(s * left);
            out[frame * 2 + 1] += float(s * right);
        } else {
            out[frame] += float(s);
        }
    }
}

}  // namespace

ClipSynth::ClipSynth(int channels, std::uint32_t seed) : channels_(channels == 2 ? 2 : 1), seed_(seed) {}

ClipSynth& ClipSynth::Add(const SynthNote& note) {
    notes_.push_back(note);
    return *this;
}

// Four pitches at gain 0.5 get 0.25 each, as the gain is divided by the root of the count.
ClipSynth& ClipSynth::Chord(const SynthNote& note, std::span<const float> hz) {
    if (hz.empty()) return *this;
    SynthNote n = note;
    // Notes of a chord add up, so each gets a share that keeps the chord near the note's level.
    n.gain = note.gain / std::sqrt(float(hz.size()));
    for (float f : hz) {
        n.fromHz = f;
        // Keeps the sweep's ratio, not its target: a note from 440 to 220 Hz makes a pitch of 330
        // fall to 165.
        n.toHz = note.toHz > 0.0f && note.fromHz > 0.0f ? f * note.toHz / note.fromHz : 0.0f;
        Add(n);
    }
    return *this;
}

ClipSynth& ClipSynth::Arpeggio(const SynthNote& note, std::span<const float> hz, double stepSeconds) {
    SynthNote n = note;
    for (std::size_t i = 0; i < hz.size(); ++i) {
        n.start = note.start + double(i) * stepSeconds;
        n.fromHz = hz[i];
        n.toHz = note.toHz > 0.0f && note.fromHz > 0.0f ? hz[i] * note.toHz / note.fromHz : 0.0f;
        Add(n);
    }
    return *this;
}

// Gain is not looked at, so a silent note can be used to lengthen a clip.
double ClipSynth::LengthSeconds() const {
    double end = 0.0;
    for (const SynthNote& n : notes_)
        end = std::max(end, std::max(0.0, n.start) + EnvelopeShape(n.envelope, n.hold).Length());
    return end;
}

std::vector<float> ClipSynth::Mix(std::size_t frames, bool wrap) const {
    std::vector<float> samples(frames * std::size_t(channels_), 0.0f);
    std::uint32_t noteSeed = seed_;
    for (const SynthNote& n : notes_) {
        // The seed advances for every note, even one that RenderNote skips. A layer's noise
        // therefore depends on its place in the list, and inserting a layer changes the noise of
        // those after it.
        noteSeed = noteSeed * 1664525u + 1013904223u;  // each layer its own noise
        RenderNote(n, samples, channels_, frames, wrap, noteSeed);
    }
    return samples;
}

AudioClip ClipSynth::Finish(std::string name, std::vector<float> samples, float peak) const {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Silence is left alone, since there is no peak to divide by. Otherwise a loudest sample of
    // 2.5 with peak 0.8 gives a scale of 0.32.
    if (loudest > 0.0f) {
        const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
        for (float& s : samples) s = std::clamp(s * scale, -1.0f, 1.0f);
    }
    return AudioClip(std::move(name), channels_, std::move(samples));
}

AudioClip ClipSynth::Render(std::string name, float peak) const {
    double length = LengthSeconds();
    if (!(length <= maxClipSeconds)) {
        LogLine(LogLevel::Warning) << "audio synth: clip '" << name << "' would last " << length
                                   << " s, cut to " << maxClipSeconds << " s";
        length = maxClipSeconds;
    }
    const auto frames = std::size_t(std::ceil(length * sampleRate));
    return Finish(std::move(name), Mix(frames, false), peak);
}

AudioClip ClipSynth::RenderLoop(std::string name, double loopSeconds, float peak) const {
    if (!(loopSeconds > 0.0) || !(loopSeconds <= maxClipSeconds)) {
        LogLine(LogLevel::Warning) << "audio synth: loop '" << name << "' has no usable length (" << loopSeconds
                                   << " s)";
        return AudioClip(std::move(name), channels_, {});
    }
    const auto frames = std::size_t(std::llround(loopSeconds * sampleRate));
    return Finish(std::move(name), Mix(frames, true), peak);
}

// 32 steps at 120 bpm with 4 steps per beat last 32 * 60 / 120 / 4 = 4 seconds. An unusable tempo
// gives 0, which RenderLoop answers with a warning and a clip without samples.
double ClipSynth::MusicLengthSeconds(const MusicLoop& loop) {
    std::size_t steps = std::size_t(std::max(0, loop.stepCount));
    if (steps == 0)
        for (const MusicTrack& t : loop.tracks) steps = std::max(steps, t.steps.size());
    if (!(loop.bpm > 0.0) || loop.stepsPerBeat < 1) return 0.0;
    return double(steps) * 60.0 / loop.bpm / loop.stepsPerBeat;
}

AudioClip ClipSynth::RenderMusic(std::string name, const MusicLoop& loop, float peak, std::uint32_t seed) {
    const double length = MusicLengthSeconds(loop);
    ClipSynth synth(2, seed);
    if (length > 0.0) {
        const double stepSeconds = 60.0 / loop.bpm / loop.stepsPerBeat;
        // Recovers the step count from the length; rounding absorbs the error of the two
        // divisions.
        const std::size_t steps = std::size_t(std::llround(length / stepSeconds));
        for (const MusicTrack& track : loop.tracks) {
            if (track.steps.empty()) continue;
            for (std::size_t s = 0; s < steps; ++s) {
                const int midi = track.steps[s % track.steps.size()];
                if (midi < 0) continue;
                std::size_t ties = 0;
                // Ties are followed into the track's next repeat but not past the loop's end. The
                // steps 60, tie, tie, rest with holdSteps 0.8 give one note held for 2.8 steps.
                // The tie steps themselves are skipped above as negative, so a tie after a rest
                // stays silent.
                while (s + ties + 1 < steps && track.steps[(s + ties + 1) % track.steps.size()] == MusicTrack::tie)
                    ++ties;
                SynthNote n = track.voice;
                n.start = double(s) * stepSeconds;
                n.hold = (track.holdSteps + double(ties)) * stepSeconds;
                n.fromHz = Hz(float(midi));
                n.toHz = track.sweepSemitones != 0.0f ? Hz(float(midi) + track.sweepSemitones) : 0.0f;
                synth.Add(n);
            }
        }
    }
    return synth.RenderLoop(std::move(name), length, peak);
}

// Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
float ClipSynth::Hz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

}  // namespace engine
