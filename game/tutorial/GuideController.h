#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/tutorial/GuideIndex.h"

#include <glm/vec2.hpp>

#include <functional>

namespace bulwark {

/// The scripted-guide controller of the main scene. What the board relies on today: the
/// running guide (`guideIndex`, -1 while none runs), `NextStep`, and the guide layer's merge
/// mask, text box and moving finger, which the board hides after the first merge.
class GuideController : public engine::Behaviour {
public:
    /// The scene's controller; null outside the main scene.
    [[nodiscard]] static GuideController* Instance();

    int guideIndex = static_cast<int>(GuideIndex::None);  ///< the running guide, -1 when none
    int step = 0;               ///< steps of the running guide shown so far
    bool isCloseGuide = false;  ///< tutorial switched off: no guide ever starts
    bool isCondition_pepper = false;        ///< set by the first zombie hit in league 2
    bool isCondition_shandian = false;      ///< set by the first zombie hit in league 3
    bool isCondition_doubleattack = false;  ///< set by the first zombie hit in league 1
    engine::Handle<engine::GameObject> mask;
    engine::Handle<engine::GameObject> contentObj;
    engine::Handle<engine::GameObject> mask_merge;
    engine::Handle<engine::GameObject> moveFinger;
    engine::Handle<engine::GameObject> clickFinger;

    void Awake() override;

    /// Advances the running guide by one step; does nothing while no guide runs. The end of
    /// the first guide starts the waves.
    void NextStep();
    /// Starts the guide that is due when none runs and the guides are on; returns the running
    /// guide (-1 when none). A new game starts with the first guide, which holds the waves back.
    int CheckCondition();
    /// Starts `index`.
    void StartGuide(GuideIndex index);
    /// Records `index` as finished.
    static void EndGuide(GuideIndex index);
    /// True when `index` is recorded as finished.
    [[nodiscard]] static bool IsGuide(GuideIndex index);

    /// Shows the mask and puts a tappable copy of `button` above it, at the button's screen
    /// point plus `offset` (canvas units); runs `fun1` at once. Tapping the copy runs the
    /// button's own actions and `fun2`, advances the guide when `isNext`, and removes the copy.
    engine::GameObject* InstantiateBtnGuide(engine::GameObject* button, glm::vec2 offset, bool isNext,
                                            std::function<void()> fun1, std::function<void()> fun2);

    [[nodiscard]] bool IsGuideRunning() const noexcept { return guideIndex != static_cast<int>(GuideIndex::None); }
    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark
