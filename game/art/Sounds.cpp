#include "game/art/Sounds.h"

#include "engine/audio/ClipSynth.h"

#include <functional>
#include <string>

namespace bulwark::art {
namespace {

using engine::AudioClip;
using engine::ClipSynth;
using engine::Envelope;
using engine::MusicLoop;
using engine::MusicTrack;
using engine::SynthNote;
using engine::Waveform;

float Hz(float midi) { return ClipSynth::Hz(midi); }

// Envelopes the sounds share. A "pluck" strikes, stays for the note's hold, then rings out
// over `ring` seconds; a click is over almost at once.
constexpr Envelope click{0.001, 0.012, 0.0f, 0.01};
Envelope Pluck(double ring) { return {0.002, 0.0, 1.0f, ring}; }
Envelope Held(double attack, float sustain, double release) { return {attack, 0.05, sustain, release}; }

SynthNote Tone(Waveform wave, double start, double hold, float fromHz, float gain, Envelope env,
               float toHz = 0.0f) {
    SynthNote n;
    n.wave = wave;
    n.start = start;
    n.hold = hold;
    n.fromHz = fromHz;
    n.toHz = toHz;
    n.gain = gain;
    n.envelope = env;
    return n;
}

// Filtered noise: `fromHz`/`toHz` sweep the low-pass cut-off.
SynthNote Hiss(double start, double hold, float fromHz, float toHz, float gain, Envelope env) {
    return Tone(Waveform::Noise, start, hold, fromHz, gain, env, toHz);
}

// A coin's ping: two quick bright notes, the classic pick-up shape.
void CoinPing(ClipSynth& s, double at, float baseMidi, float gain) {
    s.Add(Tone(Waveform::Square, at, 0.05, Hz(baseMidi), gain * 0.6f, Pluck(0.06)));
    s.Add(Tone(Waveform::Triangle, at + 0.055, 0.04, Hz(baseMidi + 5), gain, Pluck(0.25)));
}

// A bell-like chime: a sine with a quieter, faster-dying upper partial.
void Chime(ClipSynth& s, double at, float midi, float gain, double decay = 0.5) {
    s.Add(Tone(Waveform::Sine, at, 0.01, Hz(midi), gain, Pluck(decay)));
    s.Add(Tone(Waveform::Sine, at, 0.01, Hz(midi) * 2.76f, gain * 0.3f, Pluck(decay * 0.4)));
}

void Sparkle(ClipSynth& s, double at, int count, float lowMidi, float gain) {
    // A fixed little run of high tones, so the sound is the same at every start.
    static constexpr int offsets[] = {0, 7, 4, 12, 9, 16, 14, 19};
    for (int i = 0; i < count; ++i)
        s.Add(Tone(Waveform::Sine, at + 0.045 * i, 0.01, Hz(lowMidi + float(offsets[i % 8])), gain,
                   Pluck(0.12)));
}

void Explosion(ClipSynth& s, double at, double length, float gain) {
    s.Add(Hiss(at, length * 0.3, 2400.0f, 120.0f, gain, {0.002, length * 0.3, 0.35f, length * 0.7}));
    s.Add(Tone(Waveform::Sine, at, 0.12, 130.0f, gain * 0.9f, {0.002, 0.1, 0.4f, 0.3}, 38.0f));
    s.Add(Hiss(at + 0.03, 0.02, 6000.0f, 900.0f, gain * 0.25f, Pluck(length * 0.3)));
}

const std::array<float, 3> Triad(float rootMidi, bool minor = false) {
    return {Hz(rootMidi), Hz(rootMidi + (minor ? 3.0f : 4.0f)), Hz(rootMidi + 7.0f)};
}

// ---- Effects played by name -------------------------------------------------------------

AudioClip Failed() {  // losing: a slow fall through a minor chord, ending on a wobbling low note
    ClipSynth s;
    const float notes[] = {67, 63, 60};
    s.Arpeggio(Tone(Waveform::Triangle, 0.0, 0.16, 0, 0.5f, Held(0.005, 0.6f, 0.08)),
               std::array{Hz(notes[0]), Hz(notes[1]), Hz(notes[2])}, 0.2);
    SynthNote low = Tone(Waveform::Square, 0.62, 0.45, Hz(48), 0.3f, Held(0.01, 0.7f, 0.3), Hz(46));
    low.vibratoHz = 6.0f;
    low.vibratoDepth = 0.02f;
    low.duty = 0.3f;
    s.Add(low);
    return s.Render("Failed");
}

AudioClip Anniu2() {  // the quick-buy button: a chunky two-step press
    ClipSynth s;
    s.Add(Tone(Waveform::Square, 0.0, 0.03, 520.0f, 0.4f, click));
    s.Add(Tone(Waveform::Triangle, 0.035, 0.05, 780.0f, 0.5f, Pluck(0.07)));
    return s.Render("anniu2");
}

AudioClip ClickAudio() {  // a soft tick
    ClipSynth s;
    s.Add(Tone(Waveform::Sine, 0.0, 0.03, 1300.0f, 0.6f, Pluck(0.035), 800.0f));
    return s.Render("clickAudio", 0.6f);
}

AudioClip OpenPiggyAudio() {  // the bank opens: a playful rising run over a little grunt
    ClipSynth s;
    SynthNote grunt = Tone(Waveform::Saw, 0.0, 0.12, 260.0f, 0.25f, Held(0.01, 0.6f, 0.06), 170.0f);
    grunt.vibratoHz = 28.0f;
    grunt.vibratoDepth = 0.06f;
    s.Add(grunt);
    s.Arpeggio(Tone(Waveform::Triangle, 0.18, 0.08, 0, 0.45f, Pluck(0.18)),
               std::array{Hz(72), Hz(76), Hz(79), Hz(84)}, 0.08);
    Sparkle(s, 0.5, 4, 88, 0.15f);
    return s.Render("openPiggyAudio");
}

AudioClip GetPiggyAudio() {  // the bank pays out: a shower of coins
    ClipSynth s;
    const double at[] = {0.0, 0.09, 0.16, 0.26, 0.33, 0.45};
    const float pitch[] = {83, 86, 81, 88, 84, 91};
    for (int i = 0; i < 6; ++i) CoinPing(s, at[i], pitch[i], 0.35f);
    s.Add(Hiss(0.0, 0.5, 9000.0f, 6000.0f, 0.05f, Held(0.05, 0.5f, 0.2)));
    return s.Render("getPiggyAudio");
}

AudioClip Merge(const std::string& name, bool max) {  // two forts become one: a whoop and a chime
    ClipSynth s;
    s.Add(Tone(Waveform::Sine, 0.0, 0.14, 280.0f, 0.5f, Held(0.01, 0.8f, 0.04), 880.0f));
    s.Add(Tone(Waveform::Triangle, 0.0, 0.14, 140.0f, 0.25f, Held(0.01, 0.8f, 0.04), 440.0f));
    Chime(s, 0.16, 84, 0.4f, 0.35);
    Chime(s, 0.16, 91, 0.25f, 0.3);
    if (max) {
        Chime(s, 0.3, 96, 0.3f, 0.45);
        Sparkle(s, 0.32, 6, 91, 0.12f);
    }
    return s.Render(name);
}

AudioClip ShootAudio() {  // a fort's slower, heavier shot
    ClipSynth s;
    s.Add(Hiss(0.0, 0.02, 7000.0f, 700.0f, 0.6f, Pluck(0.09)));
    s.Add(Tone(Waveform::Square, 0.0, 0.04, 420.0f, 0.35f, Pluck(0.09), 110.0f));
    return s.Render("shootAudio", 0.7f);
}

AudioClip ShootAudio2() {  // a rapid-fire fort's lighter shot
    ClipSynth s;
    s.Add(Hiss(0.0, 0.01, 9000.0f, 2000.0f, 0.45f, Pluck(0.045)));
    s.Add(Tone(Waveform::Square, 0.0, 0.02, 950.0f, 0.3f, Pluck(0.05), 320.0f));
    return s.Render("shootAudio2", 0.6f);
}

AudioClip SpeedUpAudio() {  // the five-fold banner flies in: a rising whoosh
    ClipSynth s;
    s.Add(Hiss(0.0, 0.45, 300.0f, 7000.0f, 0.5f, Held(0.15, 0.9f, 0.15)));
    SynthNote rise = Tone(Waveform::Saw, 0.0, 0.45, 180.0f, 0.18f, Held(0.1, 0.8f, 0.12), 900.0f);
    rise.vibratoHz = 9.0f;
    rise.vibratoDepth = 0.01f;
    s.Add(rise);
    return s.Render("speedUpAudio");
}

AudioClip SpeedUpAudio2() {  // the banner lands: a bright power-up chord
    ClipSynth s;
    s.Arpeggio(Tone(Waveform::Square, 0.0, 0.05, 0, 0.25f, Pluck(0.12)),
               std::array{Hz(76), Hz(83), Hz(88)}, 0.05);
    s.Chord(Tone(Waveform::Triangle, 0.16, 0.25, 0, 0.5f, Held(0.005, 0.5f, 0.25)), Triad(88));
    return s.Render("speedUpAudio2");
}

AudioClip Boomb() {  // the all-screen kill: a big blast
    ClipSynth s;
    Explosion(s, 0.0, 1.1, 0.8f);
    s.Add(Tone(Waveform::Sine, 0.0, 0.3, 70.0f, 0.6f, {0.005, 0.3, 0.3f, 0.5}, 30.0f));
    return s.Render("boomb", 0.9f);
}

AudioClip Menu() {  // a panel slides: a short soft whoosh
    ClipSynth s;
    s.Add(Hiss(0.0, 0.1, 2500.0f, 700.0f, 0.5f, Held(0.04, 0.8f, 0.08)));
    return s.Render("menu", 0.5f);
}

AudioClip Package() {  // a crate bursts open: two knocks and a pop of sparkle
    ClipSynth s;
    s.Add(Tone(Waveform::Triangle, 0.0, 0.03, 240.0f, 0.6f, Pluck(0.06), 160.0f));
    s.Add(Tone(Waveform::Triangle, 0.07, 0.03, 200.0f, 0.6f, Pluck(0.06), 130.0f));
    s.Add(Hiss(0.14, 0.04, 5000.0f, 1200.0f, 0.4f, Pluck(0.12)));
    Chime(s, 0.16, 79, 0.3f, 0.3);
    Chime(s, 0.22, 86, 0.3f, 0.35);
    return s.Render("package");
}

AudioClip Atk(const std::string& name, float hz) {  // a ball strikes a brick
    ClipSynth s;
    s.Add(Tone(Waveform::Square, 0.0, 0.02, hz, 0.4f, Pluck(0.05), hz * 0.6f));
    s.Add(Hiss(0.0, 0.01, 3500.0f, 1500.0f, 0.35f, Pluck(0.03)));
    return s.Render(name, 0.6f);
}

AudioClip Brick() {  // a brick breaks: a crunch over a low thud
    ClipSynth s;
    s.Add(Hiss(0.0, 0.05, 5000.0f, 400.0f, 0.6f, {0.001, 0.15, 0.2f, 0.1}));
    s.Add(Tone(Waveform::Triangle, 0.0, 0.06, 170.0f, 0.5f, Pluck(0.12), 75.0f));
    s.Add(Hiss(0.05, 0.02, 2500.0f, 1500.0f, 0.25f, Pluck(0.05)));
    return s.Render("brick", 0.75f);
}

AudioClip Trash() {  // into the bin: a falling slide and a crumple
    ClipSynth s;
    s.Add(Tone(Waveform::Triangle, 0.0, 0.16, 700.0f, 0.45f, Held(0.005, 0.7f, 0.05), 220.0f));
    s.Add(Hiss(0.18, 0.12, 3000.0f, 800.0f, 0.4f, {0.005, 0.05, 0.5f, 0.08}));
    return s.Render("trash");
}

AudioClip ClickBtn() {  // the button click used everywhere: short, crisp, not tiring
    ClipSynth s;
    s.Add(Tone(Waveform::Sine, 0.0, 0.02, 1050.0f, 0.6f, Pluck(0.04)));
    s.Add(Tone(Waveform::Triangle, 0.0, 0.01, 2100.0f, 0.25f, Pluck(0.015)));
    return s.Render("clickBtn", 0.7f);
}

AudioClip GetCoin() {
    ClipSynth s;
    CoinPing(s, 0.0, 83, 0.5f);
    return s.Render("getCoin");
}

AudioClip GetReward() {  // a cheerful run up a major chord
    ClipSynth s;
    s.Arpeggio(Tone(Waveform::Square, 0.0, 0.06, 0, 0.3f, Pluck(0.15)),
               std::array{Hz(72), Hz(76), Hz(79), Hz(84)}, 0.07);
    Chime(s, 0.28, 88, 0.35f, 0.5);
    return s.Render("getReward");
}

AudioClip ZhuanPan() {  // the wheel spins for 3 s: ratchet ticks that slow down
    ClipSynth s;
    double t = 0.0;
    double gap = 0.05;
    while (t < 2.85) {
        s.Add(Tone(Waveform::Square, t, 0.006, 1500.0f, 0.3f, click, 900.0f));
        s.Add(Hiss(t, 0.004, 6000.0f, 3000.0f, 0.15f, click));
        t += gap;
        gap *= 1.045;  // the wheel loses speed
    }
    return s.Render("zhuanPan", 0.6f);
}

AudioClip ZhuanPanReward() {  // the wheel stops on a prize: a short fanfare
    ClipSynth s;
    s.Arpeggio(Tone(Waveform::Square, 0.0, 0.07, 0, 0.3f, Held(0.003, 0.6f, 0.04)),
               std::array{Hz(72), Hz(72), Hz(79)}, 0.1);
    s.Chord(Tone(Waveform::Square, 0.32, 0.35, 0, 0.35f, Held(0.005, 0.6f, 0.3)), Triad(84));
    Sparkle(s, 0.34, 5, 96, 0.08f);
    return s.Render("zhuanPanReward");
}

AudioClip GetSunFlowerCoin() {  // gold credited: a ping and a shimmer
    ClipSynth s;
    CoinPing(s, 0.0, 86, 0.45f);
    Sparkle(s, 0.1, 4, 93, 0.1f);
    return s.Render("getSunFlowerCoin");
}

AudioClip BossAppear() {  // a low, ominous drone with a drum hit
    ClipSynth s;
    SynthNote drone = Tone(Waveform::Saw, 0.0, 0.7, 55.0f, 0.4f, Held(0.1, 0.8f, 0.3));
    drone.vibratoHz = 5.0f;
    drone.vibratoDepth = 0.015f;
    s.Add(drone);
    s.Add(Tone(Waveform::Saw, 0.0, 0.7, 82.4f, 0.25f, Held(0.1, 0.8f, 0.3)));
    s.Add(Tone(Waveform::Sine, 0.0, 0.02, 110.0f, 0.6f, Pluck(0.35), 40.0f));
    return s.Render("bossAppear");
}

AudioClip ChallengeFail() {  // the boss won: a sad falling horn
    ClipSynth s;
    const float notes[] = {55, 54, 53};
    for (int i = 0; i < 3; ++i)
        s.Add(Tone(Waveform::Saw, 0.3 * i, 0.24, Hz(notes[i]), 0.35f, Held(0.02, 0.8f, 0.05)));
    SynthNote last = Tone(Waveform::Saw, 0.9, 0.6, Hz(52), 0.35f, Held(0.02, 0.8f, 0.3), Hz(51));
    last.vibratoHz = 5.5f;
    last.vibratoDepth = 0.025f;
    s.Add(last);
    return s.Render("challengeFail");
}

AudioClip UpgradePepper() {  // a fast rising power-up run
    ClipSynth s;
    s.Arpeggio(Tone(Waveform::Square, 0.0, 0.04, 0, 0.3f, Pluck(0.08)),
               std::array{Hz(72), Hz(76), Hz(79), Hz(84), Hz(88), Hz(91)}, 0.045);
    Chime(s, 0.28, 96, 0.3f, 0.35);
    return s.Render("upgradePepper");
}

AudioClip Coin() {  // a zombie drops its coin; heard often, so short
    ClipSynth s;
    s.Add(Tone(Waveform::Square, 0.0, 0.03, Hz(88), 0.25f, Pluck(0.04)));
    s.Add(Tone(Waveform::Sine, 0.035, 0.06, Hz(95), 0.4f, Pluck(0.12)));
    return s.Render("coin", 0.55f);
}

AudioClip Success() {  // a win: a short rising fanfare into a held chord
    ClipSynth s;
    s.Arpeggio(Tone(Waveform::Square, 0.0, 0.08, 0, 0.3f, Held(0.003, 0.6f, 0.04)),
               std::array{Hz(67), Hz(72), Hz(76)}, 0.11);
    s.Chord(Tone(Waveform::Square, 0.36, 0.5, 0, 0.4f, Held(0.005, 0.6f, 0.4)), Triad(79));
    s.Add(Tone(Waveform::Triangle, 0.36, 0.5, Hz(55), 0.35f, Held(0.005, 0.7f, 0.4)));
    Sparkle(s, 0.4, 6, 91, 0.08f);
    return s.Render("success");
}

AudioClip GuideText() {  // the tutorial types: a few soft key taps
    ClipSynth s;
    const double at[] = {0.0, 0.07, 0.13, 0.21};
    const float hz[] = {2300.0f, 2100.0f, 2500.0f, 2200.0f};
    for (int i = 0; i < 4; ++i) {
        s.Add(Tone(Waveform::Triangle, at[i], 0.005, hz[i], 0.3f, click));
        s.Add(Hiss(at[i], 0.004, 7000.0f, 4000.0f, 0.15f, click));
    }
    return s.Render("guideText", 0.45f);
}

// ---- Interface sounds --------------------------------------------------------------------

AudioClip Buy() {  // a purchase: a register-like double ping
    ClipSynth s;
    Chime(s, 0.0, 88, 0.4f, 0.2);
    Chime(s, 0.08, 95, 0.4f, 0.35);
    return s.Render("Buy");
}

AudioClip LessCoin() {  // not enough gold: a low double buzz
    ClipSynth s;
    s.Add(Tone(Waveform::Square, 0.0, 0.08, 180.0f, 0.4f, Held(0.003, 0.8f, 0.02)));
    s.Add(Tone(Waveform::Square, 0.13, 0.12, 150.0f, 0.4f, Held(0.003, 0.8f, 0.04)));
    return s.Render("lessCoin", 0.6f);
}

AudioClip FortFull() {  // no room: two falling beeps
    ClipSynth s;
    s.Add(Tone(Waveform::Square, 0.0, 0.09, Hz(76), 0.3f, Held(0.003, 0.7f, 0.03)));
    s.Add(Tone(Waveform::Square, 0.12, 0.14, Hz(72), 0.3f, Held(0.003, 0.7f, 0.06)));
    return s.Render("FortFull", 0.6f);
}

AudioClip GetAudio() {  // a chest slot lights up while the run goes round: a quick tick
    ClipSynth s;
    s.Add(Tone(Waveform::Triangle, 0.0, 0.02, 1480.0f, 0.5f, Pluck(0.05)));
    return s.Render("GetAudio", 0.55f);
}

AudioClip GetConfirm() {  // the run stops on a slot
    ClipSynth s;
    Chime(s, 0.0, 79, 0.4f, 0.4);
    Chime(s, 0.0, 86, 0.3f, 0.4);
    return s.Render("GetConfirm");
}

AudioClip GetAward() {  // the reward page opens
    ClipSynth s;
    s.Arpeggio(Tone(Waveform::Triangle, 0.0, 0.06, 0, 0.4f, Pluck(0.2)),
               std::array{Hz(79), Hz(83), Hz(86), Hz(91)}, 0.06);
    Sparkle(s, 0.25, 5, 91, 0.1f);
    return s.Render("GetAward");
}

AudioClip GetGood() {  // a reward item flies in
    ClipSynth s;
    s.Add(Hiss(0.0, 0.12, 1200.0f, 6000.0f, 0.3f, Held(0.05, 0.8f, 0.06)));
    Chime(s, 0.16, 88, 0.4f, 0.35);
    return s.Render("GetGood");
}

AudioClip GoodShow() {  // the prize is revealed: a shimmering chord
    ClipSynth s;
    SynthNote pad = Tone(Waveform::Triangle, 0.0, 0.45, 0, 0.5f, Held(0.05, 0.7f, 0.35));
    pad.vibratoHz = 6.0f;
    pad.vibratoDepth = 0.006f;
    s.Chord(pad, Triad(76));
    Sparkle(s, 0.05, 8, 88, 0.08f);
    return s.Render("GoodShow");
}

AudioClip BoxOpen() {  // a reward box starts to open: a creak and a knock
    ClipSynth s;
    SynthNote creak = Tone(Waveform::Saw, 0.0, 0.3, 190.0f, 0.2f, Held(0.05, 0.7f, 0.08), 330.0f);
    creak.vibratoHz = 23.0f;
    creak.vibratoDepth = 0.05f;
    s.Add(creak);
    s.Add(Tone(Waveform::Triangle, 0.34, 0.03, 210.0f, 0.6f, Pluck(0.08), 140.0f));
    return s.Render("BoxOpen");
}

AudioClip Warn() {  // a toast: a gentle two-tone notice
    ClipSynth s;
    s.Add(Tone(Waveform::Sine, 0.0, 0.07, Hz(81), 0.5f, Held(0.005, 0.7f, 0.04)));
    s.Add(Tone(Waveform::Sine, 0.1, 0.1, Hz(76), 0.5f, Held(0.005, 0.7f, 0.08)));
    return s.Render("Warn", 0.6f);
}

AudioClip MergeDone() {  // a new fort level: a bright fanfare with bells
    ClipSynth s;
    s.Arpeggio(Tone(Waveform::Square, 0.0, 0.06, 0, 0.28f, Pluck(0.14)),
               std::array{Hz(72), Hz(76), Hz(79), Hz(84)}, 0.08);
    s.Chord(Tone(Waveform::Triangle, 0.32, 0.45, 0, 0.45f, Held(0.005, 0.6f, 0.4)), Triad(84));
    Chime(s, 0.32, 96, 0.25f, 0.6);
    Sparkle(s, 0.36, 6, 96, 0.07f);
    return s.Render("MergeDone");
}

AudioClip BoxOpenDone() {  // the box is open: a burst of sparkle over a chord
    ClipSynth s;
    s.Add(Hiss(0.0, 0.05, 8000.0f, 3000.0f, 0.3f, Pluck(0.2)));
    s.Chord(Tone(Waveform::Triangle, 0.02, 0.35, 0, 0.45f, Held(0.005, 0.6f, 0.35)), Triad(79));
    Sparkle(s, 0.05, 8, 91, 0.09f);
    return s.Render("BoxOpenDone");
}

// ---- Component clips ---------------------------------------------------------------------

AudioClip BossComing() {  // the boss warning: a two-tone siren, three times
    ClipSynth s;
    for (int i = 0; i < 3; ++i) {
        SynthNote hi = Tone(Waveform::Square, 0.6 * i, 0.26, 660.0f, 0.3f, Held(0.01, 0.8f, 0.03));
        hi.duty = 0.35f;
        SynthNote lo = hi;
        lo.start += 0.3;
        lo.fromHz = 440.0f;
        s.Add(hi);
        s.Add(lo);
    }
    s.Add(Tone(Waveform::Saw, 0.0, 1.7, 55.0f, 0.2f, Held(0.1, 0.8f, 0.1)));
    return s.Render(std::string(clip::bossComing));
}

AudioClip EnemyComing() {  // the enemies-coming banner: a war horn
    ClipSynth s;
    SynthNote horn = Tone(Waveform::Saw, 0.0, 0.25, Hz(50), 0.35f, Held(0.04, 0.8f, 0.05));
    horn.vibratoHz = 5.0f;
    horn.vibratoDepth = 0.01f;
    s.Add(horn);
    horn.start = 0.32;
    horn.hold = 0.55;
    horn.fromHz = Hz(57);
    horn.envelope.release = 0.25;
    s.Add(horn);
    s.Add(Tone(Waveform::Saw, 0.32, 0.55, Hz(45), 0.2f, Held(0.04, 0.8f, 0.25)));
    return s.Render(std::string(clip::enemyComing));
}

AudioClip ZombieDead() {  // a zombie falls: a short groan and a thud
    ClipSynth s;
    SynthNote groan = Tone(Waveform::Saw, 0.0, 0.18, 210.0f, 0.3f, Held(0.02, 0.8f, 0.08), 95.0f);
    groan.vibratoHz = 14.0f;
    groan.vibratoDepth = 0.04f;
    s.Add(groan);
    s.Add(Tone(Waveform::Sine, 0.2, 0.04, 120.0f, 0.5f, Pluck(0.1), 55.0f));
    s.Add(Hiss(0.2, 0.02, 1200.0f, 300.0f, 0.25f, Pluck(0.06)));
    return s.Render(std::string(clip::zombieDead), 0.7f);
}

AudioClip FortShotLine() {  // fire-line forts: a sharp crack
    ClipSynth s;
    s.Add(Hiss(0.0, 0.01, 10000.0f, 1500.0f, 0.6f, Pluck(0.07)));
    s.Add(Tone(Waveform::Square, 0.0, 0.02, 620.0f, 0.3f, Pluck(0.06), 200.0f));
    return s.Render(std::string(clip::fortShotLine), 0.65f);
}

AudioClip FortShotBezier() {  // bomb-lobbing forts: a hollow mortar thump
    ClipSynth s;
    s.Add(Tone(Waveform::Sine, 0.0, 0.05, 180.0f, 0.6f, Pluck(0.14), 70.0f));
    s.Add(Hiss(0.0, 0.02, 1500.0f, 300.0f, 0.4f, Pluck(0.1)));
    return s.Render(std::string(clip::fortShotBezier), 0.7f);
}

AudioClip FortShotLaser() {  // laser forts: a falling zap
    ClipSynth s;
    s.Add(Tone(Waveform::Square, 0.0, 0.1, 2200.0f, 0.3f, Held(0.002, 0.6f, 0.06), 380.0f));
    s.Add(Tone(Waveform::Saw, 0.0, 0.1, 1100.0f, 0.15f, Held(0.002, 0.6f, 0.06), 190.0f));
    return s.Render(std::string(clip::fortShotLaser), 0.6f);
}

AudioClip BombExplode() {
    ClipSynth s;
    Explosion(s, 0.0, 0.6, 0.8f);
    return s.Render(std::string(clip::bombExplode), 0.8f);
}

AudioClip PepperBomb() {  // the pepper bomb: a blast with fiery crackle
    ClipSynth s;
    Explosion(s, 0.0, 0.9, 0.8f);
    const double at[] = {0.12, 0.2, 0.31, 0.38, 0.5, 0.63};
    for (double t : at) s.Add(Hiss(t, 0.005, 9000.0f, 4000.0f, 0.3f, Pluck(0.02)));
    return s.Render(std::string(clip::pepperBomb), 0.85f);
}

AudioClip BarrierHit() {  // the barrier is struck: a metallic clang
    ClipSynth s;
    const float partials[] = {523.0f, 1386.0f, 2211.0f, 3107.0f};
    const float gains[] = {0.4f, 0.3f, 0.2f, 0.12f};
    for (int i = 0; i < 4; ++i)
        s.Add(Tone(Waveform::Sine, 0.0, 0.005, partials[i], gains[i], Pluck(0.45 - 0.08 * i)));
    s.Add(Hiss(0.0, 0.01, 6000.0f, 2000.0f, 0.3f, Pluck(0.04)));
    return s.Render(std::string(clip::barrierHit), 0.7f);
}

AudioClip Thunder() {  // a lightning strike: a crack and a long rumble
    ClipSynth s;
    s.Add(Hiss(0.0, 0.03, 12000.0f, 3000.0f, 0.6f, Pluck(0.15)));
    s.Add(Hiss(0.06, 0.02, 9000.0f, 2500.0f, 0.4f, Pluck(0.1)));
    s.Add(Hiss(0.1, 0.5, 500.0f, 90.0f, 0.7f, {0.05, 0.3, 0.5f, 0.8}));
    return s.Render(std::string(clip::thunder), 0.85f);
}

AudioClip LightningSweep() {  // the lightning sweep crosses the field: an electric buzz
    ClipSynth s;
    SynthNote buzz = Tone(Waveform::Saw, 0.0, 1.3, 110.0f, 0.3f, Held(0.05, 0.8f, 0.2));
    buzz.vibratoHz = 31.0f;
    buzz.vibratoDepth = 0.08f;
    s.Add(buzz);
    s.Add(Hiss(0.0, 1.3, 7000.0f, 3000.0f, 0.15f, Held(0.05, 0.6f, 0.2)));
    for (int i = 0; i < 8; ++i) s.Add(Hiss(0.05 + 0.17 * i, 0.005, 12000.0f, 5000.0f, 0.3f, Pluck(0.03)));
    return s.Render(std::string(clip::lightningSweep), 0.75f);
}

AudioClip SunflowerLaunch() {  // a coin pops up out of the sunflower
    ClipSynth s;
    s.Add(Tone(Waveform::Sine, 0.0, 0.07, 380.0f, 0.6f, Held(0.003, 0.7f, 0.04), 950.0f));
    return s.Render(std::string(clip::sunflowerLaunch), 0.6f);
}

AudioClip CoinCollect() {  // sunflower coins counted in
    ClipSynth s;
    for (int i = 0; i < 3; ++i) CoinPing(s, 0.1 * i, 83.0f + 2.0f * float(i), 0.4f);
    return s.Render(std::string(clip::coinCollect));
}

// ---- Music -------------------------------------------------------------------------------

constexpr int R = MusicTrack::rest;
constexpr int T = MusicTrack::tie;

// One chord note a bar, held through the bar, except that the last bar lets go early so
// nothing rings over the loop's end: the loop starts and ends in silence and repeats
// without a click.
std::vector<int> HeldChordNotes(std::initializer_list<int> perBar) {
    std::vector<int> steps;
    std::size_t bar = 0;
    for (int n : perBar) {
        const bool last = ++bar == perBar.size();
        steps.push_back(n);
        for (int i = 1; i < 16; ++i) steps.push_back(last && i >= 13 ? R : T);
    }
    return steps;
}

MusicTrack Track(SynthNote voice, std::vector<int> steps, double holdSteps, float sweep = 0.0f) {
    MusicTrack t;
    t.voice = voice;
    t.steps = std::move(steps);
    t.holdSteps = holdSteps;
    t.sweepSemitones = sweep;
    return t;
}

SynthNote Voice(Waveform wave, float gain, Envelope env, float pan = 0.0f, float duty = 0.5f) {
    SynthNote n;
    n.wave = wave;
    n.gain = gain;
    n.envelope = env;
    n.pan = pan;
    n.duty = duty;
    return n;
}

AudioClip MainMusic() {  // the main scene: a light, bouncy four-bar loop in C major
    MusicLoop loop;
    loop.bpm = 112.0;
    loop.stepsPerBeat = 4;
    loop.stepCount = 64;

    SynthNote lead = Voice(Waveform::Square, 0.3f, Held(0.005, 0.6f, 0.07), 0.15f, 0.25f);
    lead.vibratoHz = 5.0f;
    lead.vibratoDepth = 0.004f;
    loop.tracks.push_back(Track(lead,
                                {76, R, 79, R, 84, T, 81, R, 79, R, 76, R, 79, T, T, R,  //
                                 81, R, 84, R, 81, T, 79, R, 76, R, 72, R, 76, T, T, R,  //
                                 77, R, 81, R, 84, T, 81, R, 77, R, 81, R, 84, R, 86, R,  //
                                 83, T, 79, R, 74, R, 79, R, 83, R, 86, T, T, R, R, R},
                                0.8));
    std::vector<int> bass;
    for (int root : {48, 45, 41, 43})
        bass.insert(bass.end(), {root, R, R, R, root + 12, R, root, R, root, R, R, R, root + 7, R, root + 12, R});
    loop.tracks.push_back(Track(Voice(Waveform::Triangle, 0.5f, Held(0.003, 0.8f, 0.05)), bass, 1.2));
    const SynthNote pad = Voice(Waveform::Saw, 0.07f, Held(0.06, 0.7f, 0.15));
    SynthNote padLeft = pad, padRight = pad;
    padLeft.pan = -0.4f;
    padRight.pan = 0.4f;
    loop.tracks.push_back(Track(padLeft, HeldChordNotes({60, 57, 57, 55}), 0.8));
    loop.tracks.push_back(Track(pad, HeldChordNotes({64, 60, 60, 59}), 0.8));
    loop.tracks.push_back(Track(padRight, HeldChordNotes({67, 64, 65, 62}), 0.8));
    loop.tracks.push_back(Track(Voice(Waveform::Sine, 0.6f, {0.001, 0.14, 0.0f, 0.03}),
                                {52, R, R, R, R, R, R, R, 52, R, 52, R, R, R, R, R}, 0.4, -24.0f));
    loop.tracks.push_back(Track(Voice(Waveform::Noise, 0.1f, {0.001, 0.03, 0.0f, 0.02}, 0.3f),
                                {R, R, 124, R, R, R, 124, R, R, R, 124, R, R, R, 124, R}, 0.2));
    return ClipSynth::RenderMusic(std::string(clip::mainMusic), loop, 0.7f, 7);
}

AudioClip ChallengeMusic() {  // the challenge scene: a driving four-bar loop in A minor
    MusicLoop loop;
    loop.bpm = 132.0;
    loop.stepsPerBeat = 4;
    loop.stepCount = 64;

    loop.tracks.push_back(Track(Voice(Waveform::Square, 0.26f, Held(0.004, 0.6f, 0.06), 0.1f, 0.5f),
                                {69, R, 72, R, 76, R, 74, 72, 71, R, 72, R, 69, T, T, R,  //
                                 77, R, 76, R, 74, R, 72, R, 74, T, 72, R, 69, R, R, R,  //
                                 67, R, 71, R, 74, R, 79, R, 78, R, 74, R, 71, T, R, R,  //
                                 68, R, 71, R, 76, T, T, R, 74, R, 71, R, 68, T, R, R},
                                0.8));
    std::vector<int> bass;
    for (int root : {45, 41, 43, 40})
        bass.insert(bass.end(), {root, R, root, R, root + 12, R, root, R, root, R, root, R, root + 12, R, root + 7, R});
    loop.tracks.push_back(Track(Voice(Waveform::Saw, 0.3f, Held(0.003, 0.7f, 0.04), -0.1f), bass, 1.0));
    const SynthNote pad = Voice(Waveform::Triangle, 0.12f, Held(0.05, 0.7f, 0.12));
    SynthNote padLeft = pad, padRight = pad;
    padLeft.pan = -0.4f;
    padRight.pan = 0.4f;
    loop.tracks.push_back(Track(padLeft, HeldChordNotes({57, 53, 55, 56}), 0.8));
    loop.tracks.push_back(Track(pad, HeldChordNotes({60, 57, 59, 59}), 0.8));
    loop.tracks.push_back(Track(padRight, HeldChordNotes({64, 60, 62, 64}), 0.8));
    loop.tracks.push_back(Track(Voice(Waveform::Sine, 0.65f, {0.001, 0.12, 0.0f, 0.03}),
                                {52, R, R, R, 52, R, R, R, 52, R, R, R, 52, R, R, R}, 0.4, -24.0f));
    loop.tracks.push_back(Track(Voice(Waveform::Noise, 0.3f, {0.001, 0.08, 0.0f, 0.03}, -0.1f),
                                {R, R, R, R, 100, R, R, R, R, R, R, R, 100, R, R, R}, 0.3));
    loop.tracks.push_back(Track(Voice(Waveform::Noise, 0.08f, {0.001, 0.025, 0.0f, 0.015}, 0.3f),
                                {R, R, 124, R, R, R, 124, R, R, R, 124, R, R, R, 124, 124}, 0.2));
    return ClipSynth::RenderMusic(std::string(clip::challengeMusic), loop, 0.7f, 11);
}

struct Recipe {
    std::string_view name;
    std::function<AudioClip()> make;
};

std::vector<Recipe> Recipes() {
    return {
        {"Failed", Failed},
        {"anniu2", Anniu2},
        {"clickAudio", ClickAudio},
        {"openPiggyAudio", OpenPiggyAudio},
        {"getPiggyAudio", GetPiggyAudio},
        {"mergeFortMaxAudio", [] { return Merge("mergeFortMaxAudio", true); }},
        {"mergeFortAudio", [] { return Merge("mergeFortAudio", false); }},
        {"shootAudio", ShootAudio},
        {"shootAudio2", ShootAudio2},
        {"speedUpAudio", SpeedUpAudio},
        {"speedUpAudio2", SpeedUpAudio2},
        {"boomb", Boomb},
        {"menu", Menu},
        {"package", Package},
        {"atk", [] { return Atk("atk", 320.0f); }},
        {"atk2", [] { return Atk("atk2", 450.0f); }},
        {"brick", Brick},
        {"trash", Trash},
        {"clickBtn", ClickBtn},
        {"getCoin", GetCoin},
        {"getReward", GetReward},
        {"zhuanPan", ZhuanPan},
        {"zhuanPanReward", ZhuanPanReward},
        {"getSunFlowerCoin", GetSunFlowerCoin},
        {"bossAppear", BossAppear},
        {"challengeFail", ChallengeFail},
        {"upgradePepper", UpgradePepper},
        {"coin", Coin},
        {"success", Success},
        {"guideText", GuideText},

        {"Buy", Buy},
        {"lessCoin", LessCoin},
        {"FortFull", FortFull},
        {"GetAudio", GetAudio},
        {"GetConfirm", GetConfirm},
        {"GetAward", GetAward},
        {"GetGood", GetGood},
        {"GoodShow", GoodShow},
        {"BoxOpen", BoxOpen},
        {"Warn", Warn},
        {"MergeFort", [] { return Merge("MergeFort", false); }},
        {"MergeDone", MergeDone},
        {"BoxOpenDone", BoxOpenDone},

        {clip::mainMusic, MainMusic},
        {clip::challengeMusic, ChallengeMusic},
        {clip::bossComing, BossComing},
        {clip::enemyComing, EnemyComing},
        {clip::zombieDead, ZombieDead},
        {clip::fortShotLine, FortShotLine},
        {clip::fortShotBezier, FortShotBezier},
        {clip::fortShotLaser, FortShotLaser},
        {clip::bombExplode, BombExplode},
        {clip::pepperBomb, PepperBomb},
        {clip::barrierHit, BarrierHit},
        {clip::thunder, Thunder},
        {clip::lightningSweep, LightningSweep},
        {clip::sunflowerLaunch, SunflowerLaunch},
        {clip::coinCollect, CoinCollect},
    };
}

}  // namespace

std::vector<std::string_view> AllGameSoundNames() {
    std::vector<std::string_view> names(effectSoundNames.begin(), effectSoundNames.end());
    names.insert(names.end(), interfaceSoundNames.begin(), interfaceSoundNames.end());
    names.insert(names.end(), componentClipNames.begin(), componentClipNames.end());
    return names;
}

void RegisterGameSounds(engine::AudioLibrary& library) {
    for (const Recipe& r : Recipes()) {
        if (library.Contains(r.name)) continue;
        library.Add(r.make());
    }
}

}  // namespace bulwark::art
