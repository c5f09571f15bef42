#pragma once

namespace bulwark {

struct SceneContext;

/// The achievement page "Canvas/AchievementPage" (`AchievementPage`): its backdrop, its panel
/// "achievementPop" with the title and the close button; handed to the top row.
void AssembleAchievementPage(SceneContext& context);

}  // namespace bulwark
