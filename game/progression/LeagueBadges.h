#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {
class Templates;
}

// The 46 league badges, one template a rank ("UI/League/Corporal1" ..), each built from the
// interface's plain shapes: the shield takes the colour of the rank's family, the emblem tells
// the family (chevrons for the ranks in the ranks, bars for the junior officers, discs for the
// senior ones, a sword for the knights, a crown for the crowns), and the row of pips under it
// counts the step within the family.

namespace bulwark {

inline constexpr int kRankCount = 46;

/// The rank names by league 0 to 45 ("Corporal1" .. "Crown5"); each is also a language key.
[[nodiscard]] const std::array<std::string, kRankCount>& RankNames();
/// The rank name of `league` (clamped to 0..45).
[[nodiscard]] const std::string& RankName(int league);
/// The badge template of `league`: "UI/League/" + its rank name.
[[nodiscard]] std::string BadgeTemplate(int league);
/// The base size of a badge in reference pixels (slots show it larger).
inline constexpr float kBadgeSize = 40.0f;

/// Registers the 46 badge templates (again replaces them).
void RegisterLeagueBadges(engine::Templates& templates);

}  // namespace bulwark
