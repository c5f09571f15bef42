#pragma once

#include <optional>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/tutorial/BtnLimitType.h"
#include "game/tutorial/GuideIndex.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace bulwark {

/// The colours a locked main button's graphics had before the lock touched them (added to
/// each graphic the locks recolour; unlocking gives them back).
class LockColours : public engine::Component {
public:
    glm::vec4 image{1.0f};
    glm::vec4 text{1.0f};
    bool hasImage = false;
    bool hasText = false;

    /// The record on `go`, made when it is first asked for.
    static LockColours& Of(engine::GameObject& go);
};

class UIText;

/// One guide's script: the step count at which it counts as finished and the text key of
/// each step, in step order.
struct Guideform {
    int finishedIndex = 0;
    std::vector<std::string> contentList;
};

/// The scripted guides of the main scene: which one is due, its steps one at a time (texts
/// typed out, the controls to press copied above a dark mask), which guides are done and
/// where the first one stands, and the locks of the ten main buttons. The first wave waits
/// for the first guide's end.
class GuideController : public engine::Behaviour {
public:
    /// The scene's controller; null outside the main scene.
    [[nodiscard]] static GuideController* Instance();

    int guideIndex = static_cast<int>(GuideIndex::None);  ///< the running guide, -1 when none
    int step = 0;               ///< steps of the running guide shown so far
    bool isCloseGuide = false;  ///< tutorial switched off: no guide ever starts, no button is locked
    bool isCondition_pepper = false;        ///< set by the first zombie hit in league 2
    bool isCondition_shandian = false;      ///< set by the first zombie hit in league 3
    bool isCondition_doubleattack = false;  ///< set by the first zombie hit in league 1
    float textSpeed = 0.05f;                ///< real seconds per typed character

    // Scene data.
    engine::Handle<engine::GameObject> mask;         ///< dark layer behind the guided copies
    engine::Handle<engine::GameObject> contentObj;   ///< the small text box (child "Image/Text")
    engine::Handle<UIText> contentText;              ///< the small box's text
    engine::Handle<engine::GameObject> mask_merge;   ///< the first guide's mask, open over the first two slots
    engine::Handle<engine::GameObject> mask_pepper;  ///< the pepper step's mask
    engine::Handle<engine::GameObject> moveFinger;   ///< the sliding finger
    engine::Handle<engine::GameObject> clickFinger;  ///< the tapping finger
    engine::Handle<engine::GameObject> mask_big;     ///< the full-screen text panel
    engine::Handle<engine::Button> mask_big_btn;     ///< a tap on the panel advances the guide
    engine::Handle<UIText> contentText_big;          ///< the panel's text
    engine::Handle<engine::RectTransform> Grids;     ///< the layer above the masks that holds guided copies
    std::array<engine::Handle<engine::GameObject>, kBtnLimitCount> btnList;  ///< the ten main buttons
    std::array<glm::vec3, kBtnLimitCount> btnPosList{};  ///< their home places in `Grids`' space
    std::array<engine::Handle<engine::GameObject>, 2> skillBtnList;  ///< [0] pepper bomb, [1] lightning
    engine::Handle<engine::GameObject> pepperParent;    ///< the pepper button's own parent
    engine::Handle<engine::GameObject> shanDianParent;  ///< the lightning button's own parent
    engine::Handle<engine::GameObject> oldAudio;       ///< the typing sound's player while it plays

    std::map<GuideIndex, Guideform> guideDic;  ///< the guides' scripts (built at creation)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Shows the next step of the running guide, or ends it after its last text; the end of
    /// the first guide starts the waves. Nothing while no guide runs.
    void NextStep();
    /// Starts the guide that is due when none runs and the guides are on; returns the running
    /// guide (-1 when none).
    int CheckCondition();
    /// Runs `index` from `step`.
    void StartGuide(GuideIndex index);
    /// Records `index` as finished.
    static void EndGuide(GuideIndex index);
    /// True when `index` is recorded as finished.
    [[nodiscard]] static bool IsGuide(GuideIndex index);
    /// The first merge of the first guide is made; `popOpens` tells whether it opens the
    /// new-fort pop, whose close button carries the guide on. Without a pop the guide goes on
    /// at once, or it would wait for a pop that never comes.
    void OnFirstGuideMerge(bool popOpens);

    // ---- main-button locks ----
    /// 1 when the main button `button` is unlocked (its "_LIMIT_1" key), else 0.
    [[nodiscard]] static int GetValue(BtnLimitType button);
    [[nodiscard]] static bool IsOpened(BtnLimitType button) { return GetValue(button) == 1; }
    [[nodiscard]] static bool IsHasKey(BtnLimitType button);
    /// Writes the lock value of the main button with index `button` (a `BtnLimitType`
    /// number) and refreshes the buttons; an index outside the ten is logged and changes nothing.
    static void SetValue(int button, int value);
    /// Applies the locks: locked buttons are inert, the left four greyed and the others
    /// invisible; the skill buttons show only once unlocked.
    void SetBtnState();
    /// Recolours everything under `tf` for a lock state (see `SetBtnState`).
    static void DeepFind(engine::Transform* tf, bool isopen, bool isLeftBtn, bool isupgradeBtn);
    /// Unlocks one button and flies a copy of it from the middle of the screen, at double
    /// size, to its place; after the check-in button the next guide may start.
    void ClosePageEffect(BtnLimitType btnLimitType);

    // ---- the steps' pieces ----
    /// Copies `control` under `Grids` where it is seen on the screen (moved by `addPos`),
    /// shows the mask behind it, runs `fun1`, and puts the step's finger and text on the
    /// copy. A press on the copy does what the control does, then `fun2`, then the next step
    /// when `isNext`, and the copy goes. Null when there is no control or no layer.
    engine::GameObject* InstantiateBtnGuide(engine::GameObject* control, glm::vec2 addPos, bool isNext,
                                            std::function<void()> fun1, std::function<void()> fun2);
    /// Where the running step puts its text box and its finger (local positions), and
    /// whether it is a press step (`isclick`) or a full-screen text (`isbig`).
    [[nodiscard]] std::pair<glm::vec3, glm::vec3> SetTeachTextPos(int index, bool& isclick, bool& isbig) const;
    /// The centre of a control in the space of `Grids` and the controller (none without a rectangle).
    [[nodiscard]] std::optional<glm::vec2> LocalPointOf(engine::GameObject* go) const;
    /// Puts copies of the finger and, on a press step, of the text box on `obj`.
    void ShowContentAndFiner(engine::GameObject* obj);
    /// The sliding finger: from `_from` to `_to` (local positions) in 0.7 s of real time, again and again.
    void MoveFinger(const glm::vec3& _from, const glm::vec3& _to);
    /// Types the translation of `text`'s key into it, one character per `textSpeed` of real time.
    void TextAnim(UIText* text);
    /// Stops the typewriter and gives its sound player back.
    void StopAll();
    /// Switches the controller off.
    void Close();
    /// The text key of the running step ("" when none).
    [[nodiscard]] std::string StepKey() const;
    /// The first guide's resume step ("FirstBuystepPath").
    [[nodiscard]] static int FirstBuyStepPath();

    [[nodiscard]] bool IsGuideRunning() const noexcept { return guideIndex != static_cast<int>(GuideIndex::None); }
    [[nodiscard]] bool IsTyping() const { return typing_.IsRunning(); }
    void Describe(nlohmann::json& out) const override;

private:
    void RunStepAction(GuideIndex guide, int s);
    void Hide(engine::GameObject* go) const;
    void Show(engine::GameObject* go) const;
    void SetPanelButton(bool enabled);
    void LiftSkillButton(int index, bool up);
    engine::Routine TextAnim1(engine::Handle<UIText> text);
    void ReturnAudio();

    engine::RoutineHandle typing_;
};

}  // namespace bulwark
