#pragma once
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Image;
}

namespace bulwark {

/// What the three boosts share when they grant time.
namespace boost {

/// Every boost's time ceiling: a grant that would reach it is refused.
inline constexpr int kMaxSeconds = 3600;

/// base + (int) the boost-seconds buff + (int) the boost's own buff `ownBuff`.
[[nodiscard]] int GrantSeconds(int ownBuff, int base = 180);
/// True, with the "MaximumTime" toast, when `remaining` + `grant` reaches the ceiling; the
/// caller then does nothing else (no sound, no charge, no video).
[[nodiscard]] bool RefusedAtCap(int remaining, int grant);
/// The "MaximumTime" toast alone.
void MaximumTimeTip();
/// Tweens a fill bar to `amount` (0..1) in 0.5 s of real time; nothing without a bar.
void FillTo(const engine::Handle<engine::Image>& bar, float amount);
/// Sets a fill bar at once.
void FillNow(const engine::Handle<engine::Image>& bar, float amount);
/// The grant's burst: the effect template `name` in front of the board, gone after 2 s of real time.
void PlayEffect(const std::string& name);

}  // namespace boost

}  // namespace bulwark
