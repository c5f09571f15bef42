/*
 * Tests storing clips by name and looking them up. Each test fills a library first and only then
 * starts the warning collector, so the counts cover just the calls that follow.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Collects warning lines while alive.
class WarningLog {
public:
    // The sink captures this object, so it has to be removed before the object dies. `lines` is
    // declared before `id_` and thus exists before the sink does.
    WarningLog()
        : id_(Log::AddSink([this](LogLevel level, std::string_view m) {
              if (level >= LogLevel::Warning) lines.emplace_back(m);
          })) {}
    ~WarningLog() { Log::RemoveSink(id_); }
    std::vector<std::string> lines;

private:
    int id_;
};

AudioClip Clip(const char* name, float value = 0.5f) { return AudioClip(name, 1, std::vector<float>(100, value)); }

}  // namespace

TEST(AudioLibrary, FindsClipsByNameAndKeepsTheFirstOfADuplicate) {
    AudioLibrary library;
    const AudioClip* click = library.Add(Clip("click", 0.5f));
    ASSERT_NE(click, nullptr);
    library.Add(Clip("coin"));

    WarningLog log;
    EXPECT_EQ(library.Add(Clip("click", 0.9f)), nullptr);
    EXPECT_EQ(library.Add(Clip("")), nullptr);
    // One warning for the duplicate and one for the empty name.
    EXPECT_EQ(log.lines.size(), 2u);

    EXPECT_EQ(library.Find("click"), click);
    EXPECT_EQ(library.Find("click")->Samples()[0], 0.5f);
    EXPECT_EQ(library.Count(), 2u);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"click", "coin"}));
}

TEST(AudioLibrary, MissingNameReturnsNullAndIsLoggedOnce) {
    AudioLibrary library;
    library.Add(Clip("click"));
    WarningLog log;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(library.Find("clikc"), nullptr);
    EXPECT_EQ(library.Find("other"), nullptr);
    EXPECT_FALSE(library.Contains("third"));
    // Five lookups of "clikc" give one line and "other" gives the second; Contains adds none.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("clikc"), std::string::npos);
}
