/*
 * Keeps the registered fuzz targets and the pending teardowns for the whole process, and names its
 * scratch folder.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <vector>

#include <unistd.h>

namespace fuzz {

namespace {

std::map<std::string, Entry>& Registry() {
    // Made on first use, so targets registering from static initialisers find it whatever order
    // the files initialise in.
    static std::map<std::string, Entry> targets;
    return targets;
}

std::vector<std::function<void()>>& TearDowns() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

bool Register(const char* name, Entry entry) {
    Registry()[name] = entry;
    return true;
}

const std::map<std::string, Entry>& Targets() { return Registry(); }

void AtTearDown(std::function<void()> teardown) { TearDowns().push_back(std::move(teardown)); }

void TearDown() {
    auto& list = TearDowns();
    while (!list.empty()) {
        // Taken off the list before it runs, so a teardown may add another, which this loop then
        // runs too.
        auto last = std::move(list.back());
        list.pop_back();
        last();
    }
}

void QuietLog() {
#if defined(BULWARK_FUZZ_MAIN)
    // Above every level: nothing is printed.
    engine::Log::SetMinLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
#endif
}

std::string ScratchDir() {
    static const std::string dir = [] {
        // The process id keeps fuzzers running side by side out of each other's files.
        const auto path = std::filesystem::temp_directory_path() / ("bulwark-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}

}  // namespace fuzz
