/*
 * Checks what the logger writes by listening at the engine's log rather than by reading the
 * logger's own state. A small capture object registers a sink, collects lines and levels, and
 * unregisters when its scope ends, so a case sees just the lines logged inside that scope. The
 * logger's on/off switch and time flag are static and shared by the whole process, so the fixture
 * sets both before and after a test.
 */
#include "game/foundation/utility/TarkoLog.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using bulwark::TarkoLog;

// Collects what reaches the engine's log while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            lines.emplace_back(line);
            levels.push_back(level);
        });
    }
    // The sink holds `this`, so it has to go before the vectors do; a line logged later would
    // otherwise be appended to a destroyed object.
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;

private:
    int id_;
};

class TarkoLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TarkoLog::Open();
        // The time stamp changes with the clock; without it the expected lines can be compared
        // exactly.
        TarkoLog::hasTime = false;
    }
    void TearDown() override {
        TarkoLog::Open();
        TarkoLog::hasTime = true;
    }
};

TEST_F(TarkoLogTest, ItemsNestArraysListsAndMissingValues) {
    const std::vector<int> ints{1, 2};
    const std::vector<std::list<int>> nested{{3, 4}};
    const std::vector<std::string> none;
    const int* missing = nullptr;
    const std::optional<int> absent;
    struct Case {
        const char* what;
        std::function<void()> log;
        const char* line;
    } cases[] = {
        {"two values", [] { TarkoLog::Log(1, "a"); }, " [1]  [a] "},
        {"an array", [&] { TarkoLog::Log(ints); }, " [Array: [1] , [2] ] "},
        {"a list in an array", [&] { TarkoLog::Log(nested); }, " [Array: [List: [3] , [4] ] ] "},
        {"an empty array", [&] { TarkoLog::Log(none); }, " [Array:] "},
        {"null", [&] { TarkoLog::Log(missing, nullptr, absent); }, " [Null]  [Null]  [Null] "},
        {"text and a number", [] { TarkoLog::Log("当前序列", 3000); }, " [当前序列]  [3000] "},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        c.log();
        ASSERT_EQ(capture.lines.size(), 1u) << c.what;
        EXPECT_EQ(capture.lines[0], c.line) << c.what;
    }
}

TEST_F(TarkoLogTest, NoValuesOrLoggingOffPrintNothing) {
    // With the stamp on, an empty call would still have something to print, so silence here shows
    // that the lack of values stops the line.
    TarkoLog::hasTime = true;
    {
        LogCapture capture;
        TarkoLog::Log();
        TarkoLog::Error();
        EXPECT_TRUE(capture.lines.empty());
    }
    TarkoLog::Close();
    EXPECT_FALSE(TarkoLog::IsOpen());
    {
        LogCapture capture;
        TarkoLog::Log("hidden");
        TarkoLog::Error("hidden");
        EXPECT_TRUE(capture.lines.empty());
    }
    TarkoLog::Open();
    LogCapture capture;
    TarkoLog::Log("shown");
    ASSERT_EQ(capture.lines.size(), 1u);
}

TEST_F(TarkoLogTest, LinesEndWithTheLocalTimeAndKeepTheirLevel) {
    TarkoLog::hasTime = true;
    LogCapture capture;
    TarkoLog::Log("x");
    TarkoLog::Error("跟随目标为空");
    ASSERT_EQ(capture.lines.size(), 2u);
    const std::regex stamped(R"(^ \[x\] \[时间: \d\d:\d\d\.\d{4}\]$)");
    EXPECT_TRUE(std::regex_match(capture.lines[0], stamped)) << capture.lines[0];
    EXPECT_EQ(capture.levels[0], engine::LogLevel::Info);
    EXPECT_EQ(capture.levels[1], engine::LogLevel::Error);
    // `rfind` with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(capture.lines[1].rfind(" [跟随目标为空] [时间: ", 0), 0u) << capture.lines[1];
}

}  // namespace
