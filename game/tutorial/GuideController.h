#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/tutorial/GuideIndex.h"

namespace bulwark {

/// The scripted-guide controller of the main scene. What the board relies on today: the
/// running guide (`guideIndex`, -1 while none runs), `NextStep`, and the guide layer's merge
/// mask, text box and moving finger, which the board hides after the first merge.
class GuideController : public engine::Behaviour {
public:
    /// The scene's controller; null outside the main scene.
    [[nodiscard]] static GuideController* Instance();

    int guideIndex = static_cast<int>(GuideIndex::None);  ///< the running guide, -1 when none
    engine::Handle<engine::GameObject> mask;
    engine::Handle<engine::GameObject> contentObj;
    engine::Handle<engine::GameObject> mask_merge;
    engine::Handle<engine::GameObject> moveFinger;
    engine::Handle<engine::GameObject> clickFinger;

    void Awake() override;

    /// Advances the running guide by one step; does nothing while no guide runs.
    void NextStep();

    [[nodiscard]] bool IsGuideRunning() const noexcept { return guideIndex != static_cast<int>(GuideIndex::None); }
    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark
