#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// Every table under DataConfig/ that the build embeds must parse cleanly and hold records:
// a broken table would otherwise only show as a log line and an empty list at run time.
TEST(ShippedTables, EveryBuiltInXmlTableLoadsWithoutAWarning) {
    Resources resources;
    resources.Mount(GameEmbeddedFiles());
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, std::string_view m) {
        if (level >= LogLevel::Warning) warnings.emplace_back(m);
    });
    int tables = 0;
    for (const std::string& path : resources.Paths()) {
        if (!path.starts_with("DataConfig/")) continue;
        ++tables;
        EXPECT_FALSE(resources.LoadXmlTable(path).empty()) << path;
    }
    Log::RemoveSink(sink);
    for (const auto& w : warnings) ADD_FAILURE() << w;
    if (tables == 0) GTEST_SKIP() << "no DataConfig/ tables are embedded yet";
}
