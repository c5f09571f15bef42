#pragma once
// What every fuzz target shares. A target is written once with BULWARK_FUZZ_TARGET(name) { ... }:
// in the fuzz build (BULWARK_FUZZ_MAIN) that body is libFuzzer's entry point; in the test suite
// it registers under `name`, and tests/fuzz/regressions/ReplayTest.cpp replays the target's
// seeds and the inputs of the faults it found through it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

/// Registers a target's body (the suite's replay); returns true so it can initialise a static.
bool Register(const char* name, Entry entry);
/// Every registered target by name.
[[nodiscard]] const std::map<std::string, Entry>& Targets();

/// Runs `teardown` at the next `TearDown` (the suite's replay ends a target's lasting state
/// with it; a fuzzing process keeps it to the end).
void AtTearDown(std::function<void()> teardown);
/// Ends every lasting state made since the last call, newest first.
void TearDown();

/// A state that lasts from a target's first input to the next `TearDown` (an engine, a booted
/// game): made once, so every input does not pay for it.
template <typename T>
T& Lasting() {
    static T* state = nullptr;
    if (!state) {
        state = new T();
        AtTearDown([] {
            delete state;
            state = nullptr;
        });
    }
    return *state;
}

/// Quietens the engine's log for the fuzzing run (bad input is logged on every input; writing
/// it would be most of the run's time). The lines are still made, so their code is fuzzed too.
void QuietLog();

/// A folder of this process's own for the files a target writes (made on first use).
[[nodiscard]] std::string ScratchDir();

/// Reads the input as consecutive fields: a line each, then the rest.
class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
    /// The text up to the next line feed (all that is left when there is none).
    std::string Line() {
        const auto at = rest_.find('\n');
        std::string line(rest_.substr(0, at));
        rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
        return line;
    }
    [[nodiscard]] std::string Rest() const { return std::string(rest_); }

private:
    std::string_view rest_;
};

}  // namespace fuzz

#if defined(BULWARK_FUZZ_MAIN)
#define BULWARK_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define BULWARK_FUZZ_TARGET(name)                                                                      \
    static int FuzzEntry_##name(const std::uint8_t* data, std::size_t size);                           \
    [[maybe_unused]] static const bool fuzzRegistered_##name = ::fuzz::Register(#name, &FuzzEntry_##name); \
    static int FuzzEntry_##name(const std::uint8_t* data, std::size_t size)
#endif
