/*
 * Checks the clips that art::RegisterGameSounds puts into an audio library: the names against the
 * clips, the length and loudness of effects, the seam of the music loops, and a second
 * registration. Most tests read one shared library built on first use, while the registration test
 * builds its own because it changes it. The last test writes the clips as WAV files and parses the
 * bytes again, so the writer and the clip data are checked together.
 */
#include "game/art/Sounds.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

using namespace bulwark;

namespace {

// The static is built at the first call and then shared, so the sounds are made once for these
// tests. It is const, so no test can disturb another through it.
const engine::AudioLibrary& GameSounds() {
    static const engine::AudioLibrary library = [] {
        engine::AudioLibrary l;
        art::RegisterGameSounds(l);
        return l;
    }();
    return library;
}

bool IsMusic(std::string_view name) { return name == art::clip::mainMusic || name == art::clip::challengeMusic; }

// Samples are interleaved by channel: frame 10, channel 1 of a stereo clip is at index 21. The
// caller keeps frame and channel in range.
float Sample(const engine::AudioClip& clip, std::size_t frame, int channel) {
    return clip.Samples()[frame * std::size_t(clip.Channels()) + std::size_t(channel)];
}

// Writes a clip as a 16-bit WAV file, for listening.
void WriteWav(const engine::AudioClip& clip, const std::filesystem::path& path) {
    // Asking for the clip's own channel count keeps the data in the layout that the header below
    // announces.
    const auto pcm = clip.ToPcm16(clip.Channels());
    std::ofstream out(path, std::ios::binary);
    // Writes the integer's bytes as they lie in memory, which fits WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = std::uint32_t(pcm.size() * 2);
    const auto channels = std::uint16_t(clip.Channels());
    // The size field leaves out its own 8 bytes of header. The 36 are 4 for WAVE, 24 for the
    // format block with its heading, and 8 for the data heading. The commas keep the writes in
    // order, which the file layout depends on.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(channels);
    u32(engine::AudioClip::sampleRate), u32(engine::AudioClip::sampleRate * 2u * channels), u16(2u * channels);
    u16(16), out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(bytes));
}

}  // namespace

TEST(GameSounds, EveryNameTheGameUsesHasAClip) {
    const auto names = art::AllGameSoundNames();
    // A set drops repeats, so equal sizes mean unique names. Together with the Contains checks and
    // the equal count below, names and clips match one to one.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size()) << "duplicate name";
    for (std::string_view name : names) EXPECT_TRUE(GameSounds().Contains(name)) << name;
    EXPECT_EQ(GameSounds().Count(), names.size()) << "a clip no list names";
}

TEST(GameSounds, EffectsAreShortAudibleAndClickFree) {
    for (std::string_view name : art::AllGameSoundNames()) {
        if (IsMusic(name)) continue;
        SCOPED_TRACE(std::string(name));
        const engine::AudioClip& clip = *GameSounds().Find(name);
        EXPECT_EQ(clip.Name(), name);
        EXPECT_GT(clip.LengthSeconds(), 0.02);
        // Effect players go back to their pool after 3 s; a longer sound would be cut off.
        EXPECT_LT(clip.LengthSeconds(), 3.0);
        EXPECT_GT(clip.Peak(), 0.3f);
        EXPECT_LE(clip.Peak(), 1.0f);
        // A sound that starts or ends far from zero makes a step that is heard as a click. The
        // test looks at channel 0.
        EXPECT_LT(std::fabs(Sample(clip, 0, 0)), 0.02f);
        EXPECT_LT(std::fabs(Sample(clip, clip.FrameCount() - 1, 0)), 0.02f);
    }
}

TEST(GameSounds, MusicLoopsAreStereoSeamlessAndSilentAtTheSeam) {
    for (std::string_view name : {art::clip::mainMusic, art::clip::challengeMusic}) {
        SCOPED_TRACE(std::string(name));
        const engine::AudioClip& music = *GameSounds().Find(name);
        EXPECT_EQ(music.Channels(), 2);
        EXPECT_GT(music.LengthSeconds(), 4.0);
        EXPECT_LT(music.LengthSeconds(), 16.0);
        EXPECT_GT(music.Peak(), 0.3f);
        for (int ch = 0; ch < 2; ++ch) {
            const float first = Sample(music, 0, ch), last = Sample(music, music.FrameCount() - 1, ch);
            EXPECT_LT(std::fabs(first), 0.02f);
            EXPECT_LT(std::fabs(last), 0.02f);
            // Both ends can pass the checks above and still jump: 0.015 and -0.015 are each small
            // enough but lie 0.03 apart.
            EXPECT_LT(std::fabs(first - last), 0.02f);
        }
    }
}

TEST(GameSounds, RegisteringAgainChangesNothingAndLogsNothing) {
    engine::AudioLibrary library;
    art::RegisterGameSounds(library);
    // The address is kept, so the last check fails if the second registration puts another clip in
    // its place.
    const auto* click = library.Find("clickBtn");
    int warnings = 0;
    // Added after the first registration, so just the second one is counted. The lambda refers to
    // a local variable and must be removed before the test ends.
    const int id = engine::Log::AddSink([&](engine::LogLevel l, std::string_view) { warnings += l >= engine::LogLevel::Warning; });
    art::RegisterGameSounds(library);
    engine::Log::RemoveSink(id);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(library.Find("clickBtn"), click);
}

// Every clip written as a 16-bit PCM WAV file, read back as a player would: one file a
// sound, a header that matches the clip, and samples that are not silence. To listen to them:
// BULWARK_SOUND_DIR=/tmp/sounds ./bulwark_tests --gtest_filter='GameSounds.*Wav*'
TEST(GameSounds, WritesEveryClipAsAPlayableWavFile) {
    const char* asked = std::getenv("BULWARK_SOUND_DIR");
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const std::filesystem::path dir = asked ? std::filesystem::path(asked)
                                            : std::filesystem::temp_directory_path() /
                                                  ("bulwark-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto names = art::AllGameSoundNames();
    for (std::string_view name : names) WriteWav(*GameSounds().Find(name), dir / (std::string(name) + ".wav"));

    std::size_t files = 0;
    // Counts whatever .wav files the directory holds, so a directory given by the caller must not
    // contain others.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".wav") ++files;
    EXPECT_EQ(files, names.size()) << "one file a sound";

    // Each byte goes through uint8_t first, because a signed char of 0xFF would otherwise spread
    // its sign over the result. The low byte comes first: 0x34, 0x12 reads as 0x1234.
    auto u16 = [](const std::string& b, std::size_t at) {
        return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
    };
    auto u32 = [&](const std::string& b, std::size_t at) { return std::uint32_t(u16(b, at)) | std::uint32_t(u16(b, at + 2)) << 16; };
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        const engine::AudioClip& clip = *GameSounds().Find(name);
        std::ifstream in(dir / (std::string(name) + ".wav"), std::ios::binary);
        const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fixed offsets below reach up to byte 43, so a shorter file must stop the test here.
        ASSERT_GT(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(u32(b, 4), b.size() - 8);
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32(b, 16), 16u);  // the PCM format block
        EXPECT_EQ(u16(b, 20), 1u);   // PCM
        const unsigned channels = u16(b, 22);
        EXPECT_EQ(channels, unsigned(clip.Channels()));
        EXPECT_EQ(u32(b, 24), unsigned(engine::AudioClip::sampleRate));
        EXPECT_EQ(u32(b, 28), unsigned(engine::AudioClip::sampleRate) * 2u * channels);
        EXPECT_EQ(u16(b, 32), 2u * channels);
        EXPECT_EQ(u16(b, 34), 16u);
        EXPECT_EQ(b.substr(36, 4), "data");
        const std::uint32_t bytes = u32(b, 40);
        EXPECT_EQ(bytes, b.size() - 44);
        // Two bytes a sample, times channels, times the sample rate gives the bytes of one second.
        EXPECT_NEAR(double(bytes) / (2.0 * channels * engine::AudioClip::sampleRate), clip.LengthSeconds(), 0.001);
        int peak = 0;
        // The samples start after the 44 header bytes. Widening to int before abs lets -32768
        // become 32768 without overflow.
        for (std::size_t at = 44; at + 1 < b.size(); at += 2)
            peak = std::max(peak, std::abs(int(std::int16_t(u16(b, at)))));
        // The integer division gives 655, about 2 percent of full scale.
        EXPECT_GT(peak, 32767 / 50) << "silent";
    }
    // Only the temporary directory is removed; files the caller asked for stay. A failed ASSERT
    // returns earlier and leaves the directory in place.
    if (!asked) std::filesystem::remove_all(dir);
}
