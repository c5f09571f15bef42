#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// The achievement page: the top row shows and hides its object as a whole. Its rows of
/// daily tasks and achievements come with the task list; for now it holds its title and its
/// close button.
class AchievementPage : public engine::Behaviour {
public:
    [[nodiscard]] static AchievementPage* Instance();
    void Awake() override;
};

}  // namespace bulwark
