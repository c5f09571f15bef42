#pragma once
#include <string_view>

namespace bulwark {

/// Plays the clip `name` on a short-lived player of the sound manager (nothing when the clip,
/// the manager or the sound switch is missing).
void PlayClip(std::string_view name);

}  // namespace bulwark
