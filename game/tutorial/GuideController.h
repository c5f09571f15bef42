#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/tutorial/BtnLimitType.h"
#include "game/tutorial/GuideIndex.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
}

namespace bulwark {

/// One guide's script: the step count at which it counts as finished and the text key of
/// each step, in step order.
struct Guideform {
    int finishedIndex = 0;
    std::vector<std::string> contentList;
};

/// The scripted-guide controller of the main scene. What the board relies on today: the
/// running guide (`guideIndex`, -1 while none runs), `NextStep`, the guide layer's merge
/// mask, text box and moving finger, which the board hides after the first merge, and the
/// highlighted copies of controls that a guide asks the player to press.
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
    engine::Handle<engine::GameObject> mask_big;     ///< the full-screen text panel
    engine::Handle<engine::RectTransform> Grids;     ///< the layer above the masks that holds guided copies
    std::map<GuideIndex, Guideform> guideDic;        ///< the guides' scripts (built at creation)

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

    /// 1 when the main button `button` is unlocked (its "_LIMIT_1" key), else 0.
    [[nodiscard]] static int GetValue(BtnLimitType button);
    /// Writes the lock value of the main button with index `button` (a `BtnLimitType`
    /// number); an index outside the ten buttons is logged and changes nothing.
    static void SetValue(int button, int value);
    /// Unlocks the main button `button` when its page closes for the first time.
    static void ClosePageEffect(BtnLimitType button);
    /// Copies `control` under `Grids` where it is seen on the screen (moved by `addPos`),
    /// shows the mask behind it, runs `fun1`, and puts the step's finger and text on the
    /// copy. A press on the copy does what the control does, then `fun2`, then the next step
    /// when `isNext`, and the copy goes. Null when there is no control or no layer.
    engine::GameObject* InstantiateBtnGuide(engine::GameObject* control, glm::vec2 addPos, bool isNext,
                                            std::function<void()> fun1, std::function<void()> fun2);
    /// Where the running step puts its text box and its finger (local positions), and
    /// whether it is a press step (`isclick`) or a full-screen text (`isbig`).
    [[nodiscard]] std::pair<glm::vec3, glm::vec3> SetTeachTextPos(int index, bool& isclick, bool& isbig) const;
    /// Puts copies of the finger and, on a press step, of the text box on `obj`.
    void ShowContentAndFiner(engine::GameObject* obj);
    /// The text key of the running step ("" when none).
    [[nodiscard]] std::string StepKey() const;

    [[nodiscard]] bool IsGuideRunning() const noexcept { return guideIndex != static_cast<int>(GuideIndex::None); }
    void Describe(nlohmann::json& out) const override;
};

}  // namespace bulwark
