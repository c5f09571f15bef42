/*
 * Runs the speed-up boost's countdown in whole seconds and keeps it across pauses and restarts.
 * Start subscribes the end handler, reads the saved seconds, takes off the time away and either
 * resumes through StartCountDown or clears the save. Update gathers unscaled time and calls Tick
 * once a second. Tick lowers left_, mirrors it into moneyTimeInt and raises TimeFinish at the end,
 * where HandleTimeFinish returns the shop to normal speed.
 */
#include "game/progression/Timer.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/board/Plantform3D.h"
#include "game/board/ShootShop3D.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/rewards/OfflineReward.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace bulwark {

Timer* Timer::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<Timer>() : nullptr;
}

void Timer::Awake() { engine::Engine::Current()->RegisterInstance(this); }

// Both subscriptions come before the early return for an empty save, because a countdown started
// later needs them too. They hold a handle rather than this, so a call after the timer is gone
// does nothing.
void Timer::Start() {
    engine::Handle<Timer> self(this);
    finish_ = TimeFinish.Connect([self] {
        if (Timer* t = self.Get()) t->HandleTimeFinish();
    });
    OfflineReward* offline = OfflineReward::Instance();
    if (offline)
        returned_ = offline->returned.Connect([self](int away) {
            if (Timer* t = self.Get()) t->moneyTimeInt = OfflineReward::LowerCountdown(t->moneyTimeInt, away);
        });
    const int away = offline ? offline->OfflineTime_Seconds() : 0;
    const int saved = GamePrefs::GetInt(RecorderKey::moneyTimeInt);
    moneyTimeInt = saved;
    if (saved == 0) return;
    // With 100 s saved and 30 s away, 70 s are left and the label shows 69 at once. An equal time
    // away counts as run out: 50 saved and 50 away clears the save.
    if (away < saved) {
        moneyTimeInt = saved - away;
        if (ShootShop3D* shop = ShootShop3D::Instance()) shop->StartSpeedUp();
        StartCountDown(static_cast<float>(moneyTimeInt));
    } else {
        moneyTimeInt = 0;
        GamePrefs::SetInt(RecorderKey::moneyTimeInt, 0);
    }
}

void Timer::StartCountDown(float time) {
    counting_ = true;
    left_ = time;
    sinceTick_ = 0.0;
    // No read-back on this first tick: moneyTimeInt may still hold the previous countdown's value,
    // which would replace the new time.
    Tick(false);
}

void Timer::Update() {
    if (!counting_ || appPaused_) return;
    sinceTick_ += engine::Time::UnscaledDeltaTime();
    if (sinceTick_ < 1.0) return;
    // The remainder is carried over, so ticks do not drift: 1.1 s gathered leaves 0.1 s for the
    // next one.
    sinceTick_ -= 1.0;
    if (sinceTick_ >= 1.0) sinceTick_ = 0.0;  // a stalled frame brings one tick, not a burst
    Tick(true);
}

void Timer::Tick(bool readBack) {
    // A value changed from outside since the last tick (the return from the background) is
    // counted down from.
    if (readBack && moneyTimeInt != static_cast<int>(left_)) left_ = static_cast<float>(moneyTimeInt);
    if (left_ > 0.0f) {
        left_ -= 1.0f;
        moneyTimeInt = static_cast<int>(left_);
        return;
    }
    // Cleared before the signal, so subscribers already see IsCounting as false.
    counting_ = false;
    TimeFinish.Emit();
}

void Timer::HandleTimeFinish() {
    if (ShootShop3D* shop = ShootShop3D::Instance()) {
        shop->speedUp = false;
        shop->speed = 1.0f;
    }
    moneyTimeInt = 0;
    if (Plantform3D* board = Plantform3D::Instance()) board->StopSpeedUp();
}

void Timer::OnApplicationPause(bool paused) {
    appPaused_ = paused;
    if (paused) {
        GamePrefs::SetInt(RecorderKey::moneyTimeInt, moneyTimeInt);
        return;
    }
    // The part of a second gathered before the pause is dropped, so the next tick comes a full
    // second after the return.
    sinceTick_ = 0.0;
}

void Timer::OnApplicationQuit() { GamePrefs::SetInt(RecorderKey::moneyTimeInt, moneyTimeInt); }

void Timer::Describe(nlohmann::json& out) const {
    out["moneyTimeInt"] = moneyTimeInt;
    out["counting"] = counting_;
    out["text"] = FormatTime(moneyTimeInt);
}

std::string Timer::FormatTime(int totalSeconds) {
    const int r = totalSeconds % 3600;
    const int minutes = r / 60;
    const int seconds = r - 60 * minutes;
    std::string out;
    // r below 600 means fewer than ten minutes, hence the leading zero: 3725 gives r = 125 and
    // "02:05".
    if (r < 600) out += "0";
    out += std::to_string(minutes);
    out += ":";
    if (seconds < 10) out += "0";
    out += std::to_string(seconds);
    return out;
}

std::string Timer::formatTime(float totalSeconds) { return FormatTime(static_cast<int>(totalSeconds)); }

}  // namespace bulwark
