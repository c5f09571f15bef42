#pragma once

namespace bulwark {

// The speed-up boost as the check-in's day 3 and the turntable's prize give it.

/// The longest a speed-up countdown may run, in seconds.
inline constexpr int kSpeedUpCap = 3600;

/// Seconds of speed-up left: 0 while the boost is off.
[[nodiscard]] int SpeedUpSecondsLeft();
/// Turns the speed-up on when it is off (`ShootShop3D::StartSpeedUp`) and sets its
/// countdown to `seconds` (at most `kSpeedUpCap`).
void RunSpeedUp(int seconds);

/// The turntable's prize: with `left` seconds running, 180 s when none runs, the full hour
/// from 3301 s on, else 180 s more.
[[nodiscard]] int TurnTableSpeedUpSeconds(int left);
/// The check-in's day-3 grant of `grant` seconds (already doubled for the video): above
/// 3300 s left the countdown becomes the full hour; else the grant is added, at most the hour.
[[nodiscard]] int CheckInSpeedUpSeconds(int left, int grant);

}  // namespace bulwark
