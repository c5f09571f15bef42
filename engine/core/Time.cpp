/*
 * Advances the frame clock and offers it through static calls. Real time takes the full step of a
 * frame and game time the scaled one, while the wall clock is derived from real time and so moves
 * with it. The static calls look up the current engine each time and fall back to neutral values
 * when there is none.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <cmath>
#include <cstdio>

namespace engine {

void Clock::BeginFrame(double realDelta) {
    // Written as a negated test so that NaN becomes 0 along with negative steps.
    if (!(realDelta >= 0.0)) realDelta = 0.0;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    realTime_ += realDelta;
    // Sums the rounded float step that callers read: 0.5 s at scale 0.5 adds 0.25 here and 0.5 to
    // real time.
    gameTime_ += static_cast<double>(deltaTime_);
    ++frameCount_;
}

void Clock::AdvanceReal(double seconds) {
    if (seconds > 0.0) realTime_ += seconds;
}

namespace {
Clock* CurrentClock() {
    Engine* e = Engine::Current();
    return e ? &e->GetClock() : nullptr;
}
}  // namespace

float Time::DeltaTime() { auto* c = CurrentClock(); return c ? c->GetDeltaTime() : 0.0f; }
float Time::UnscaledDeltaTime() { auto* c = CurrentClock(); return c ? c->GetUnscaledDeltaTime() : 0.0f; }
double Time::GameTime() { auto* c = CurrentClock(); return c ? c->GetGameTime() : 0.0; }
double Time::RealTime() { auto* c = CurrentClock(); return c ? c->GetRealTime() : 0.0; }
float Time::TimeScale() { auto* c = CurrentClock(); return c ? c->GetTimeScale() : 1.0f; }
void Time::SetTimeScale(float scale) { if (auto* c = CurrentClock()) c->SetTimeScale(scale); }
std::uint64_t Time::FrameCount() { auto* c = CurrentClock(); return c ? c->GetFrameCount() : 0; }
double Time::WallClock() { auto* c = CurrentClock(); return c ? c->GetWallClock() : 0.0; }

std::tm Time::LocalNow() {
    // Floor, not truncation, keeps times before the epoch in their own second: -0.5 gives -1, not
    // 0.
    std::time_t t = static_cast<std::time_t>(std::floor(WallClock()));
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

bool Time::ParseLocal(const char* text, double& epochSeconds) {
    std::tm tm{};
    int consumed = 0;
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &consumed) != 6 || text[consumed] != '\0')
        return false;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return false;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // A negative flag makes mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    epochSeconds = static_cast<double>(t);
    return true;
}

}  // namespace engine
