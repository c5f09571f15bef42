#pragma once
#include <cstdint>
#include <ctime>

namespace engine {

/// The engine's clock: one source for game time, real time and the wall clock, advanced
/// once per frame by the engine (or jumped by `AdvanceReal` while the game is away).
class Clock {
public:
    /// Starts a frame of `realDelta` seconds: real time always advances; game time advances
    /// by `realDelta * timeScale`.
    void BeginFrame(double realDelta);
    /// Advances real time and the wall clock without a frame (the game was in the background).
    void AdvanceReal(double seconds);

    [[nodiscard]] float GetDeltaTime() const noexcept { return deltaTime_; }
    [[nodiscard]] float GetUnscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }
    [[nodiscard]] double GetGameTime() const noexcept { return gameTime_; }
    [[nodiscard]] double GetRealTime() const noexcept { return realTime_; }
    [[nodiscard]] float GetTimeScale() const noexcept { return timeScale_; }
    void SetTimeScale(float scale) noexcept { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] std::uint64_t GetFrameCount() const noexcept { return frameCount_; }

    /// Seconds since the Unix epoch (UTC) of the wall clock.
    [[nodiscard]] double GetWallClock() const noexcept { return wallStart_ + realTime_; }
    /// Sets the wall clock so that now reads `epochSeconds`.
    void SetWallClock(double epochSeconds) noexcept { wallStart_ = epochSeconds - realTime_; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    float timeScale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
    double wallStart_ = 0.0;
};

/// Static access to the running engine's clock (zeros outside an engine).
struct Time {
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static double GameTime();
    [[nodiscard]] static double RealTime();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static std::uint64_t FrameCount();
    [[nodiscard]] static double WallClock();
    /// The wall clock as local calendar time.
    [[nodiscard]] static std::tm LocalNow();
    /// Parses "YYYY-MM-DDTHH:MM:SS" as local time; false when malformed.
    static bool ParseLocal(const char* text, double& epochSeconds);
};

}  // namespace engine
