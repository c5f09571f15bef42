// The peak-field benchmark: the busiest field the game reaches, on the engine's objects.
// Prints one line: peak-field impl=bulwark median_us=... p95_us=... mean_bullets=...
// kills=... gold=... logic_median_us=... (and flat_median_us= for the flat-array loop).
#include "bench/lib/PeakFieldEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <valgrind/callgrind.h>

namespace {

// Heap allocations made while frames were measured (the steady state should make none).
std::atomic<long> allocations{0};
// Gates the counter: main opens it just around engine.Frame after the warm-up, so setup and the
// bench's own bookkeeping stay out of the count.
std::atomic<bool> counting{false};

}  // namespace

// Replaces the global allocator for the whole program. A zero-byte request becomes one byte
// because malloc(0) may return null, which would be thrown here as bad_alloc. The memory comes
// from malloc, so the matching deletes must use free.
void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle pair: 1, 2, 3, 10 gives 2.5.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    if (n == 0) return 0.0;
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Nearest-rank percentile: ten values give ceil(9.5) = 10, so the element at index 9 is returned,
// without interpolation.
double P95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0.0;
    std::size_t rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    int warmup = 300, frames = 3600;
    // Frames count from 1, so these defaults match no frame and leave callgrind alone.
    int windowFirst = 0, windowLast = -1;  // frames counted by callgrind (1-based, inclusive)
    for (int i = 1; i < argc; ++i) {
        // Consumes the following argument by advancing i. A missing value or one that is not a
        // number reads as 0.
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (!std::strcmp(argv[i], "--warmup")) warmup = next();
        else if (!std::strcmp(argv[i], "--frames")) frames = next();
        else if (!std::strcmp(argv[i], "--callgrind-window")) {
            windowFirst = next();
            windowLast = next();
        } else {
            std::fprintf(stderr, "usage: peak_field [--warmup N] [--frames N] [--callgrind-window FIRST LAST]\n");
            return 2;
        }
    }
    engine::Engine engine;
    engine.GetScenes().Register("PeakField", [](engine::Scene&) {});
    engine.GetScenes().LoadScene("PeakField");
    auto [field, logic] = peakfield::BuildField(engine);

    std::vector<double> frameUs, logicUs;
    frameUs.reserve(frames);
    logicUs.reserve(frames);
    double bulletSum = 0.0;
    const int total = warmup + frames;
    for (int frame = 1; frame <= total; ++frame) {
        if (frame == windowFirst) CALLGRIND_START_INSTRUMENTATION;
        counting.store(frame > warmup, std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(1.0 / 60.0);
        const auto t1 = std::chrono::steady_clock::now();
        counting.store(false, std::memory_order_relaxed);
        // The start is tested before the frame and the stop after it, so a window of 10 12 covers
        // frames 10, 11 and 12. Warm-up frames are part of the numbering.
        if (frame == windowLast) CALLGRIND_STOP_INSTRUMENTATION;
        if (frame > warmup) {
            frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            logicUs.push_back(logic->lastSeconds * 1e6);
            bulletSum += field->bulletsAlive;
        }
    }

    // The same work as a flat-array loop, for scale.
    const auto f0 = std::chrono::steady_clock::now();
    peakfield::RunFlat(total, warmup);
    // A mean over every frame, warm-up included, whereas the engine's figures cover the measured
    // frames only.
    const double flatUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - f0).count() / total;

    // The frame count is checked before each division, so a run with --frames 0 prints zeros.
    std::printf("peak-field impl=bulwark median_us=%.2f p95_us=%.2f mean_bullets=%.2f kills=%ld gold=%.2f "
                "logic_median_us=%.2f flat_mean_us=%.2f allocs_per_frame=%.3f frames=%d warmup=%d\n",
                Median(frameUs), P95(frameUs), frames > 0 ? bulletSum / frames : 0.0, field->kills, field->gold,
                Median(logicUs), flatUs, frames > 0 ? double(allocations.load()) / frames : 0.0, frames, warmup);
    return 0;
}
