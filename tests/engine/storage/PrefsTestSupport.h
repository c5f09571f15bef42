#pragma once
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace prefs_test {

/// A fresh folder under the test temp dir, removed with its contents at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "prefs-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
        EXPECT_FALSE(path_.empty()) << "mkdtemp failed for " << pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Records every log line while it lives; quiets the info lines on standard error.
class LogCapture {
public:
    LogCapture() : oldLevel_(engine::Log::MinLevel()) {
        engine::Log::SetMinLevel(engine::LogLevel::Warning);
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view m) { lines_.emplace_back(level, m); });
    }
    ~LogCapture() {
        engine::Log::RemoveSink(id_);
        engine::Log::SetMinLevel(oldLevel_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The warning and error lines seen so far.
    [[nodiscard]] std::vector<std::string> Warnings() const {
        std::vector<std::string> result;
        for (auto& [level, line] : lines_)
            if (level >= engine::LogLevel::Warning) result.push_back(line);
        return result;
    }
    void Clear() { lines_.clear(); }

private:
    engine::LogLevel oldLevel_;
    int id_ = 0;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace prefs_test
