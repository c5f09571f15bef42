/*
 * Checks that a sink receives lines below the minimum level and gets nothing more once it is
 * removed.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(Log, SinksSeeEveryLineWhateverTheLevelFilter) {
    std::vector<std::string> seen;
    int id = Log::AddSink([&](LogLevel, std::string_view m) { seen.emplace_back(m); });
    auto old = Log::MinLevel();
    Log::SetMinLevel(LogLevel::Error);
    Log::Debug("quiet");
    // The streamed parts arrive together as one line, "slot 3".
    LogLine(LogLevel::Warning) << "slot " << 3;
    Log::SetMinLevel(old);
    Log::RemoveSink(id);
    Log::Info("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"quiet", "slot 3"}));
}
