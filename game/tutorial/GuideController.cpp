/*
 * Runs the step-by-step tutorial and the locks of the main buttons. CheckCondition picks a guide
 * from the league and the saved flags, StartGuide enters it, and each NextStep runs the action of
 * the step being left, then shows the text of the step reached. A step shows either the large
 * panel, the shared text box, or a copy of a control with finger and text attached. Several guides
 * set the game's time scale to 0, so typing, finger slides and fly-ins run on real time. Progress
 * and locks live in preferences; a changed lock recolours the buttons at once.
 */
#include "game/tutorial/GuideController.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/board/ShopChange.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/LanguageManager.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"
#include "game/progression/Progress.h"
#include "game/progression/SpeedUpPop.h"
#include "game/tutorial/GuideManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace bulwark {

// Null until Awake has registered the controller, and also when no engine is current.
GuideController* GuideController::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideController>() : nullptr;
}

namespace {

constexpr glm::vec3 kDefaultTextPos{0.0f, -674.0f, 0.0f};
constexpr glm::vec3 kOffScreen{-10000.0f, 0.0f, 0.0f};
constexpr float kFingerSlideSeconds = 0.7f;
constexpr float kFlyInStart = 0.3f;
constexpr float kFlyInSeconds = 1.0f;
constexpr float kFlyInGone = 1.2f;
constexpr int kSoundWaits = 100;

// One row of the layout table. The step is the one being shown, counted from 1. A big step uses
// the large panel; a click step carries its text on the copied control, and a step with neither
// uses the shared text box. Both positions are local to whatever parent the text or finger gets.
struct Placement {
    GuideIndex guide;
    int step;
    bool isbig;
    bool isclick;
    glm::vec3 text;
    glm::vec3 finger;
};

// Where each step puts its text and finger; steps not listed are press steps at the defaults.
constexpr Placement kPlacements[] = {
    {GuideIndex::FirstBuy, 1, true, true, {0, 0, 0}, {0, 0, 0}},
    {GuideIndex::FirstBuy, 2, true, true, {0, 0, 0}, {0, 0, 0}},
    {GuideIndex::FirstBuy, 3, true, true, {0, 0, 0}, {0, 0, 0}},
    {GuideIndex::FirstBuy, 4, false, true, {0, 510, 0}, {99, -33, 0}},
    {GuideIndex::FirstBuy, 5, false, true, {0, 510, 0}, {99, -33, 0}},
    {GuideIndex::FirstBuy, 6, false, false, {-2, -72, 0}, {0, 0, 0}},
    {GuideIndex::FirstBuy, 7, false, true, kOffScreen, kOffScreen},
    {GuideIndex::FirstBuy, 8, true, true, {-2, -94, 0}, {0, 0, 0}},
    {GuideIndex::Promote, 1, true, true, kOffScreen, kOffScreen},
    {GuideIndex::Promote, 2, false, true, {-288, 100, -100}, {56, -18, 0}},
    {GuideIndex::Promote, 3, false, true, {-157, -219, 0}, {56, -60, 0}},
    {GuideIndex::DoubleAttack, 1, false, true, {53, 220, -100}, {71, -21, 0}},
    {GuideIndex::DoubleAttack, 2, false, false, {-5, -18, -100}, {56, -60, 0}},
    {GuideIndex::Skill, 1, true, true, kDefaultTextPos, {0, 0, 0}},
    {GuideIndex::Skill, 2, false, false, {-9, -92, 0}, kOffScreen},
    {GuideIndex::ShanDianSkill, 1, true, true, kDefaultTextPos, {0, 0, 0}},
    {GuideIndex::ShanDianSkill, 2, false, false, {-51, -121, 0}, {351, -18, 0}},
    {GuideIndex::ShanDianSkill, 3, true, true, kOffScreen, kOffScreen},
};

engine::BuiltPrefKey<int> StepPathKey() { return IndexedKey::stepPath.For(GuideName(GuideIndex::FirstBuy)); }

// A guide without a key counts as not finished.
bool Finished(GuideIndex guide) {
    const auto key = GuideDoneKey(guide);
    return !key.name.empty() && GamePrefs::GetInt(key) != 0;
}

// The number of bytes of the UTF-8 character that starts with `lead`.
std::size_t CharBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone
}

// Lifts a text box above the control it explains when the two would overlap, so the box never
// hides what the player is asked to press.
void KeepClearOf(engine::GameObject* box, engine::GameObject* control) {
    auto* boxRect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
    auto* controlRect = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    if (!boxRect || !controlRect) return;
    const engine::UiRect b = boxRect->GetScreenRect();
    const engine::UiRect c = controlRect->GetScreenRect();
    // A box that does not overlap stays where it is. The height test guards the division further
    // down.
    if (b.Intersect(c).IsEmpty() || b.height <= 0.0f) return;
    constexpr float kGapPixels = 16.0f;
    // A box whose bottom edge is at 1100 over a control whose top is at 1050 needs 1100 - 1050 +
    // 16 = 66 pixels. If the box is 150 units and 200 pixels high, that becomes 66 * 0.75 = 49.5
    // units upwards.
    const float lift = (b.y + b.height) - c.y + kGapPixels;  // screen y grows downwards
    const float scale = boxRect->GetRect().height / b.height;
    engine::Transform* t = box->GetTransform();
    t->SetLocalPosition(t->GetLocalPosition() + glm::vec3(0.0f, lift * scale, 0.0f));
}

// Moves a text box sideways so that the whole of it is on the screen (a box placed beside a
// control near an edge would be cut).
void KeepOnScreen(engine::GameObject* box) {
    auto* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
    auto* e = engine::Engine::Current();
    if (!rect || !e) return;
    const auto& app = e->Get<engine::Application>();
    const auto corners = rect->GetScreenCorners();
    const float left = std::min(corners[0].x, corners[2].x);
    const float right = std::max(corners[0].x, corners[2].x);
    const float width = static_cast<float>(app.screenWidth);
    float shift = 0.0f;
    // A left edge at -30 gives a shift of 30; a right edge at 800 on a 750-pixel screen gives -50.
    // A box too wide for the screen is aligned by its left edge, since that test comes first.
    if (left < 0.0f) shift = -left;
    else if (right > width) shift = width - right;
    if (shift == 0.0f || right - left <= 0.0f) return;
    // Screen pixels to the box's parent space: the box's own width in both.
    const float scale = rect->GetRect().width / (right - left);
    engine::Transform* t = box->GetTransform();
    t->SetLocalPosition(t->GetLocalPosition() + glm::vec3(shift * scale, 0.0f, 0.0f));
}

}  // namespace

void GuideController::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    // With the guide closed no lock keys are created, and SetBtnState passes over buttons without
    // a key, so those keep the look they have.
    if (!isCloseGuide)
        for (int i = 0; i < kBtnLimitCount; ++i) {
            const auto key = BtnLimitKey(static_cast<BtnLimitType>(i));
            if (!GamePrefs::HasKey(key)) GamePrefs::SetInt(key, 0);
        }
    for (int i = 0; i < kGuideCount; ++i) {
        const auto key = GuideDoneKey(static_cast<GuideIndex>(i));
        // Only a missing key is written, so progress already saved survives.
        if (!GamePrefs::HasKey(key)) GamePrefs::SetInt(key, 0);
    }
    // Each entry holds the step at which the guide is saved as done, then one text key per step.
    // Step 1 reads the first key. The empty key keeps the numbering of FirstBuy intact for step 7,
    // which has no text.
    guideDic = {
        {GuideIndex::FirstBuy,
         {7, {"guide_1_1", "guide_1_2", "guide_1_3", "guide_1_4", "guide_1_5", "guide_1_6", "", "guide_1_7"}}},
        {GuideIndex::FirstBossComming, {1, {"guide_2_1", "guide_2_2"}}},
        {GuideIndex::Promote, {1, {"guide_3_1", "guide_3_2", "guide_3_3"}}},
        {GuideIndex::DoubleAttack, {2, {"guide_4_1", "guide_4_2"}}},
        {GuideIndex::Skill, {2, {"guide_5_1", "guide_5_2"}}},
        {GuideIndex::ShanDianSkill, {2, {"guide_6_1", "guide_6_2", "guide_6_3"}}},
    };
    SetBtnState();
}

void GuideController::Start() {
    SetBtnState();
    // Each main button's home in the layer of the fly-ins.
    for (std::size_t i = 0; i < btnList.size(); ++i)
        if (auto at = LocalPointOf(btnList[i].Get())) btnPosList[i] = glm::vec3(*at, 0.0f);
}

void GuideController::OnDestroy() { ReturnAudio(); }

std::string GuideController::StepKey() const {
    const auto it = guideDic.find(static_cast<GuideIndex>(guideIndex));
    // Steps count from 1 and the list from 0, so step 3 reads entry 2. Step 0 and steps past the
    // end give an empty key.
    if (it == guideDic.end() || step < 1 || step > static_cast<int>(it->second.contentList.size())) return {};
    return it->second.contentList[static_cast<std::size_t>(step - 1)];
}

int GuideController::FirstBuyStepPath() { return GamePrefs::GetInt(StepPathKey()); }

// The number passed in is ignored: the answer depends on the members guideIndex and step, which
// have to be up to date before the call. Both flags are written on every path.
std::pair<glm::vec3, glm::vec3> GuideController::SetTeachTextPos(int, bool& isclick, bool& isbig) const {
    isclick = true;
    isbig = false;
    if (guideIndex == static_cast<int>(GuideIndex::FirstBossComming)) {
        isbig = true;
        return {kDefaultTextPos, glm::vec3(0.0f)};
    }
    for (const Placement& p : kPlacements)
        if (static_cast<int>(p.guide) == guideIndex && p.step == step) {
            isclick = p.isclick;
            isbig = p.isbig;
            glm::vec3 finger = p.finger;
            // The lightning button lives in the side menu on the left: the finger goes where the
            // lifted button is, at the same lower-right offset the other tapping fingers use.
            if (guideIndex == static_cast<int>(GuideIndex::ShanDianSkill) && step == 2)
                if (auto at = LocalPointOf(skillBtnList[1].Get())) finger = glm::vec3(*at + glm::vec2(56.0f, -18.0f), 0.0f);
            return {p.text, finger};
        }
    return {kDefaultTextPos, glm::vec3(0.0f)};
}

std::optional<glm::vec2> GuideController::LocalPointOf(engine::GameObject* go) const {
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    // `Grids` is stretched over the controller: one space for the copies, fly-ins and fingers.
    engine::RectTransform* layer = Grids ? Grids.Get() : GetGameObject()->GetComponent<engine::RectTransform>();
    if (!rect || !layer) return std::nullopt;
    const auto corners = rect->GetScreenCorners();
    glm::vec2 local(0.0f);
    // The point converted is the centre, halfway between two opposite corners.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*layer, 0.5f * (corners[0] + corners[2]), local))
        return std::nullopt;
    return local;
}

void GuideController::Hide(engine::GameObject* go) const {
    if (go) go->SetActive(false);
}

void GuideController::Show(engine::GameObject* go) const {
    if (go) go->SetActive(true);
}

void GuideController::SetPanelButton(bool enabled) {
    if (engine::Button* button = mask_big_btn.Get()) button->SetInteractable(enabled);
}

// Puts a pressable copy of a control into the guide's layer while the original keeps its place.
// The mask is shown as a side effect, so callers that want another mask hide it afterwards. fun1
// runs at once, after the copy is placed; fun2 runs when the copy is pressed. The result is null
// when the control or the layer is missing, and then no step text is attached either.
engine::GameObject* GuideController::InstantiateBtnGuide(engine::GameObject* control, glm::vec2 addPos, bool isNext,
                                                         std::function<void()> fun1, std::function<void()> fun2) {
    engine::RectTransform* grids = Grids.Get();
    if (!control || !grids) return nullptr;
    Show(mask.Get());

    // Where the control is seen, in the layer's own space.
    glm::vec2 screen(0.0f);
    if (auto* rect = control->GetComponent<engine::RectTransform>()) {
        const auto corners = rect->GetScreenCorners();
        screen = 0.5f * (corners[0] + corners[2]);
    } else if (const engine::Camera* camera = engine::Camera::Main()) {
        screen = glm::vec2(camera->WorldToScreenPoint(control->GetTransform()->GetPosition()));
    }
    glm::vec2 local(0.0f);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*grids, screen, local);
    engine::GameObject* copy = engine::Engine::Current()->Instantiate(control, grids->GetGameObject()->GetTransform());
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        // With the anchors in the middle, the anchored position counts from the centre of the
        // layer.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(local + addPos);
    } else {
        copy->GetTransform()->SetLocalPosition(glm::vec3(local + addPos, 0.0f));
    }
    copy->SetActive(true);
    if (fun1) fun1();
    if (auto* button = copy->GetComponent<engine::Button>()) {
        button->SetEnabled(true);
        button->SetInteractable(true);
        // The press may come much later, so the listener holds handles and looks each object up
        // when it needs it.
        engine::Handle<GuideController> self(this);
        engine::Handle<engine::GameObject> held(copy);
        button->onClick.AddListener(copy, [self, held, isNext, fun2 = std::move(fun2)] {
            // The order matters: the extra action first, then the next step, and the copy last.
            // The copy is looked up again because one of the earlier calls may have destroyed it
            // already.
            if (fun2) fun2();
            if (GuideController* guide = self.Get(); guide && isNext) guide->NextStep();
            if (engine::GameObject* go = held.Get()) engine::Engine::Current()->Destroy(go);
        });
    }
    // This comes after the copy is placed and active, because the text box is moved according to
    // where the copy is seen on the screen.
    ShowContentAndFiner(copy);
    return copy;
}

// Finger and text box become children of the copied control, so they disappear together with it.
// NextStep has already raised the step when one of its actions leads here, so the texts and places
// are those of the new step.
void GuideController::ShowContentAndFiner(engine::GameObject* obj) {
    if (!obj) return;
    bool isclick = false;
    bool isbig = false;
    const auto [textPos, fingerPos] = SetTeachTextPos(0, isclick, isbig);
    auto* engine = engine::Engine::Current();
    if (engine::GameObject* finger = clickFinger.Get()) {
        engine::GameObject* copy = engine->Instantiate(finger, obj->GetTransform());
        copy->SetActive(true);
        copy->GetTransform()->SetLocalPosition(fingerPos);
    }
    if (isbig) {
        // The large panel replaces the mask that InstantiateBtnGuide has just shown.
        Hide(mask.Get());
        Show(mask_big.Get());
        if (UIText* big = contentText_big.Get()) {
            big->SetKey(StepKey());
            TextAnim(big);
        }
        return;
    }
    if (isclick)
        if (engine::GameObject* box = contentObj.Get()) {
            engine::GameObject* copy = engine->Instantiate(box, obj->GetTransform());
            copy->SetActive(true);
            copy->GetTransform()->SetLocalPosition(textPos);
            // Height first, then sideways: the second move leaves the vertical gap won by the
            // first untouched.
            KeepClearOf(copy, obj);
            KeepOnScreen(copy);
            if (engine::Transform* text = copy->GetTransform()->Find("Image/Text"))
                if (auto* label = text->GetGameObject()->GetComponent<UIText>()) {
                    label->SetKey(StepKey());
                    TextAnim(label);
                }
            // The shared box served as the pattern for the copy and would otherwise show next to
            // it.
            box->SetActive(false);
        }
    Hide(mask_big.Get());
}

void GuideController::MoveFinger(const glm::vec3& _from, const glm::vec3& _to) {
    engine::GameObject* finger = moveFinger.Get();
    if (!finger) return;
    finger->SetActive(true);
    engine::Transform* t = finger->GetTransform();
    // An earlier slide has to end first, or two tweens would pull the finger to different places.
    engine::Tweens::Kill(t);
    t->SetLocalPosition(_from);
    // Loops until killed, and on real time, because some guides show this finger while the game
    // clock stands still.
    engine::Tweens::DoLocalMove(t, _to, kFingerSlideSeconds).SetLoops(-1).SetUpdate(true);
}

// Index 0 is the pepper button and 1 the lightning button. Lifting hangs the button into the
// guide's layer, lowering returns it to its own parent. If the wanted parent is missing, the
// button stays where it is.
void GuideController::LiftSkillButton(int index, bool up) {
    engine::GameObject* button = skillBtnList[static_cast<std::size_t>(index)].Get();
    if (!button) return;
    engine::Transform* parent = nullptr;
    if (up) {
        if (engine::RectTransform* grids = Grids.Get()) parent = grids->GetGameObject()->GetTransform();
    } else {
        engine::GameObject* home = (index == 0 ? pepperParent : shanDianParent).Get();
        parent = home ? home->GetTransform() : nullptr;
    }
    if (parent) button->GetTransform()->SetParent(parent, true);
}

// The number is that of the step being left, while the member step is already one higher. A guide
// that begins at step 0 therefore does its preparation, such as stopping the clock, in the branch
// for 0.
void GuideController::RunStepAction(GuideIndex guide, int s) {
    switch (guide) {
    case GuideIndex::FirstBuy:
        if (s <= 2) {
            // Saved so that an interrupted first guide can resume. CheckCondition loads this
            // number and NextStep runs the same action again: a saved 4 copies the buy button once
            // more and shows step 5.
            GamePrefs::SetInt(StepPathKey(), s);
            SetPanelButton(true);
        } else if (s <= 4) {
            GamePrefs::SetInt(StepPathKey(), s);
            SetPanelButton(false);
            GuideManager* hints = GuideManager::Instance();
            engine::RectTransform* buy = hints ? hints->rectBuy.Get() : nullptr;
            // Two purchases in a row: leaving step 3 and leaving step 4 each copy the buy button,
            // and pressing the copy moves the guide on.
            InstantiateBtnGuide(buy ? buy->GetGameObject() : nullptr, {0.0f, 0.0f}, true, {}, {});
            // Hidden only now, because making the copy has just shown this mask.
            Hide(mask.Get());
            Show(mask_merge.Get());
        } else if (s == 5) {
            GamePrefs::SetInt(StepPathKey(), 5);
            Show(mask_merge.Get());
            Hide(mask.Get());
            // Slides 116 units to the right along one row, from -181 to -65, to show the merge.
            MoveFinger({-181.0f, -330.0f, 0.0f}, {-65.0f, -330.0f, 0.0f});
        } else if (s == 6) {
            Hide(mask_merge.Get());
            Hide(moveFinger.Get());
        } else if (s == 7) {
            SetPanelButton(true);
        }
        break;
    case GuideIndex::FirstBossComming:
        if (s == 0) {
            engine::Time::SetTimeScale(0.0f);
            SetPanelButton(true);
        } else if (s == 2) {
            engine::Time::SetTimeScale(1.0f);
        }
        break;
    case GuideIndex::Promote:
        if (s == 0) {
            engine::Time::SetTimeScale(0.0f);
            SetPanelButton(true);
        } else if (s == 1) {
            SetPanelButton(false);
            // Pressing this copy does not advance the guide, because the flag for the next step is
            // false.
            InstantiateBtnGuide(btnList[static_cast<std::size_t>(BtnLimitType::Promete)].Get(), {0.0f, 0.0f}, false,
                                {}, {});
        } else if (s == 2) {
            if (ShopChange* page = ShopChange::Instance()) page->Teach();
        }
        break;
    case GuideIndex::DoubleAttack:
        if (s == 0) {
            engine::Time::SetTimeScale(0.0f);
            // Kept as a handle for the press, when the panel may no longer exist.
            engine::Handle<engine::GameObject> panel = mask_big;
            InstantiateBtnGuide(btnList[static_cast<std::size_t>(BtnLimitType::DoubleAttack)].Get(), {0.0f, 0.0f},
                                false, {}, [panel] {
                                    if (engine::GameObject* go = panel.Get()) go->SetActive(false);
                                });
        } else if (s == 1) {
            SetPanelButton(false);
            Show(mask.Get());
            if (SpeedUpPop* pop = SpeedUpPop::Instance()) pop->Teach();
        }
        break;
    case GuideIndex::Skill:
        if (s == 0) {
            engine::Time::SetTimeScale(0.0f);
            SetPanelButton(true);
        } else if (s == 1) {
            SetPanelButton(false);
            Hide(mask.Get());
            Show(mask_pepper.Get());
            Show(clickFinger.Get());
            // The button has to leave its own parent for the guide's layer; leaving step 2 puts it
            // back.
            LiftSkillButton(0, true);
            MoveFinger({347.0f, 134.0f, 0.0f}, {41.0f, 271.0f, 0.0f});
        } else if (s == 2) {
            LiftSkillButton(0, false);
            engine::Time::SetTimeScale(1.0f);
        }
        break;
    case GuideIndex::ShanDianSkill:
        if (s == 0) {
            engine::Time::SetTimeScale(0.0f);
            SetPanelButton(true);
        } else if (s == 1) {
            SetPanelButton(false);
            Show(mask.Get());
            Show(clickFinger.Get());
            // Lifted before NextStep asks for the places of step 2, whose finger position is
            // measured from this button.
            LiftSkillButton(1, true);
        } else if (s == 2) {
            SetPanelButton(true);
            engine::Time::SetTimeScale(0.0f);
        } else if (s == 3) {
            engine::Time::SetTimeScale(1.0f);
        }
        break;
    default:
        break;
    }
}

// Leaves the current step and enters the next. The action sees the old number, everything after it
// the new one. Entering step finishedIndex saves the guide as done, and going past the last text
// closes it. Nothing happens when guides are closed or none is running.
void GuideController::NextStep() {
    if (isCloseGuide || !IsGuideRunning()) return;
    // The last sibling is drawn above the others, which keeps the guide on top of panels added
    // meanwhile.
    GetTransform()->SetAsLastSibling();
    // Typing for the old step must end before the action starts a new text.
    StopAll();
    const auto guide = static_cast<GuideIndex>(guideIndex);
    const int s = step;
    // Raised before the action runs, because the copies it makes look up their text and places by
    // the member step.
    step = s + 1;
    RunStepAction(guide, s);
    if (static_cast<int>(guide) != guideIndex) return;  // the step's action ended the guide itself

    const auto it = guideDic.find(guide);
    const int texts = it == guideDic.end() ? 0 : static_cast<int>(it->second.contentList.size());
    // FirstBuy has eight entries: leaving step 8 gives 9, which is past the end, so the guide
    // closes.
    if (step > texts) {
        EndGuide(guide);
        // Cleared so that CheckCondition may start another guide.
        guideIndex = static_cast<int>(GuideIndex::None);
        // The end of the first guide asks for a wave of bricks.
        if (guide == GuideIndex::FirstBuy)
            if (auto* generator = BrickGenerate::Instance()) generator->GenerateNewBrick();
        for (auto* go : {mask.Get(), contentObj.Get(), clickFinger.Get(), moveFinger.Get(), mask_big.Get(),
                         mask_pepper.Get()})
            Hide(go);
        // Another guide may be due at once (a full bar, a league reached meanwhile).
        return;
    }

    bool isclick = false;
    bool isbig = false;
    const auto [textPos, fingerPos] = SetTeachTextPos(step, isclick, isbig);
    engine::LogLine(engine::LogLevel::Debug) << "isbig:" << (isbig ? "True" : "False");
    if (isbig) {
        Show(mask_big.Get());
        Hide(mask.Get());
        Hide(contentObj.Get());
        if (UIText* big = contentText_big.Get()) {
            big->SetKey(StepKey());
            TextAnim(big);
        }
    } else {
        // A click step gets its text and finger from ShowContentAndFiner, on the copied control.
        // Only the remaining steps fill the shared box here.
        if (!isclick) {
            if (engine::GameObject* box = contentObj.Get()) {
                box->SetActive(true);
                box->GetTransform()->SetLocalPosition(textPos);
            }
            if (UIText* text = contentText.Get()) {
                text->SetKey(StepKey());
                TextAnim(text);
            }
            if (engine::GameObject* finger = clickFinger.Get()) finger->GetTransform()->SetLocalPosition(fingerPos);
        }
        Hide(mask_big.Get());
    }
    // Saved as done on entering this step, which may come before the last one: FirstBuy is
    // recorded at step 7 of 8, so leaving the game during the final text does not bring the guide
    // back.
    if (it != guideDic.end() && step == it->second.finishedIndex) EndGuide(guide);
}

// Starts at most one guide: the first branch that matches wins, so the order is the priority. In
// league 1, DoubleAttack has to wait until Promote is saved as done. The three isCondition flags
// must be set before the call for their guides to be considered. The result is the index of the
// guide running afterwards.
int GuideController::CheckCondition() {
    if (isCloseGuide || IsGuideRunning()) return guideIndex;
    const int league = GamePrefs::GetInt(RecorderKey::league);
    auto unlock = [](std::initializer_list<BtnLimitType> buttons) {
        for (BtnLimitType b : buttons) SetValue(static_cast<int>(b), 1);
    };
    const Progress* bar = Progress::Instance();
    if (league == 0 && !Finished(GuideIndex::FirstBuy)) {
        // Only this guide resumes from a saved step; the others begin at 0, which NextStep turns
        // into step 1.
        step = FirstBuyStepPath();
        StartGuide(GuideIndex::FirstBuy);
    } else if (league == 0 && !Finished(GuideIndex::FirstBossComming) && bar && bar->ProgressFull()) {
        step = 0;
        StartGuide(GuideIndex::FirstBossComming);
    } else if (league == 1 && !Finished(GuideIndex::Promote)) {
        step = 0;
        // Unlocking comes before the start, because the guide copies the button: a copy taken
        // earlier would carry the greyed colour of a locked one.
        unlock({BtnLimitType::Recruing, BtnLimitType::Promete});
        StartGuide(GuideIndex::Promote);
    } else if (league == 2 && !Finished(GuideIndex::Skill) && isCondition_pepper) {
        step = 0;
        // The unlock also makes the skill button active, so it is visible when the guide lifts it
        // into its layer.
        unlock({BtnLimitType::Pepper});
        StartGuide(GuideIndex::Skill);
    } else if (league == 3 && !Finished(GuideIndex::ShanDianSkill) && isCondition_shandian) {
        step = 0;
        unlock({BtnLimitType::ShanDian});
        StartGuide(GuideIndex::ShanDianSkill);
    } else if (league == 1 && !Finished(GuideIndex::DoubleAttack) && isCondition_doubleattack) {
        step = 0;
        unlock({BtnLimitType::DoubleAttack, BtnLimitType::AutoMerge, BtnLimitType::DoubleAccelerate});
        StartGuide(GuideIndex::DoubleAttack);
    }
    return guideIndex;
}

// The caller sets step beforehand, since NextStep counts on from it.
void GuideController::StartGuide(GuideIndex index) {
    guideIndex = static_cast<int>(index);
    Show(contentObj.Get());
    NextStep();
}

// Called at step 6, it runs that step's action and reaches step 7, which has no text. With no pop
// it then goes straight on to the large panel of step 8. Outside the first guide it does nothing.
void GuideController::OnFirstGuideMerge(bool popOpens) {
    if (guideIndex != static_cast<int>(GuideIndex::FirstBuy)) return;
    NextStep();
    for (auto* part : {mask_merge.Get(), contentObj.Get(), moveFinger.Get()}) Hide(part);
    // The pop's guided close button carries the guide on; without a pop it goes on now.
    if (!popOpens && guideIndex == static_cast<int>(GuideIndex::FirstBuy) && step == 7) NextStep();
}

// Writes only the saved flag; guideIndex stays, so the running guide carries on with its remaining
// steps.
void GuideController::EndGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    if (!key.name.empty()) GamePrefs::SetInt(key, 1);
}

bool GuideController::IsGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    return !key.name.empty() && GamePrefs::GetInt(key) == 1;
}

// ---- main-button locks ---------------------------------------------------------------------

int GuideController::GetValue(BtnLimitType button) {
    const auto key = BtnLimitKey(button);
    return key.name.empty() ? 0 : GamePrefs::GetInt(key);
}

bool GuideController::IsHasKey(BtnLimitType button) {
    const auto key = BtnLimitKey(button);
    return !key.name.empty() && GamePrefs::HasKey(key);
}

// Static, so a lock can be saved while no controller exists; when there is one, its buttons are
// redrawn at once. A number without a key is logged and changes nothing.
void GuideController::SetValue(int button, int value) {
    const auto key = BtnLimitKey(static_cast<BtnLimitType>(button));
    if (key.name.empty()) {
        engine::LogLine(engine::LogLevel::Warning) << "tutorial: no main button " << button << " to lock or unlock";
        return;
    }
    GamePrefs::SetInt(key, value);
    if (GuideController* guide = Instance()) guide->SetBtnState();
}

namespace {

}  // namespace

// The art carries its colours in its tints (a dark cooldown veil, a coloured face), so an
// unlock gives each graphic its own colour back, not plain white.
LockColours& LockColours::Of(engine::GameObject& go) {
    // The original colours are kept in a component on the graphic's own object, added on first
    // use, so every later recolouring finds the same record.
    auto* own = go.GetComponent<LockColours>();
    return own ? *own : *go.AddComponent<LockColours>();
}

namespace {

// A graphic's colour for a lock state: its own when open; a locked button of the left group
// is its own colour greyed (half as bright), the others invisible.
glm::vec4 LockedColour(const glm::vec4& own, bool open, bool left) {
    if (open) return own;
    // A colour of (0.8, 0.6, 0.4) becomes (0.4, 0.3, 0.2); the alpha is kept.
    if (left) return {own.r * 0.5f, own.g * 0.5f, own.b * 0.5f, own.a};
    return {own.r, own.g, own.b, 0.0f};
}

void ColourImage(engine::Image& image, bool open, bool left) {
    LockColours& own = LockColours::Of(*image.GetGameObject());
    // Recorded once, before the first tint. Reading it again while locked would take 0.4 for the
    // original 0.8 and darken the button with each refresh.
    if (!own.hasImage) {
        own.image = image.color;
        own.hasImage = true;
    }
    image.color = LockedColour(own.image, open, left);
}

void ColourText(engine::Text& text, bool open, bool left, bool black) {
    LockColours& own = LockColours::Of(*text.GetGameObject());
    if (!own.hasText) {
        own.text = text.color;
        own.hasText = true;
    }
    // Black replaces only the colour; the alpha is still the text's own.
    text.color = LockedColour(black ? glm::vec4(0.0f, 0.0f, 0.0f, own.text.a) : own.text, open, left);
}

}  // namespace

// Brings the buttons in line with the saved locks. It can run any number of times, because each
// colour is computed from the recorded original and not from what is shown.
void GuideController::SetBtnState() {
    for (int i = 0; i < kBtnLimitCount; ++i) {
        const auto type = static_cast<BtnLimitType>(i);
        engine::GameObject* button = btnList[static_cast<std::size_t>(i)].Get();
        if (!button || !IsHasKey(type)) continue;
        const bool open = IsOpened(type);
        // Numbers 0 to 3, Recruing to Promete, form the left group: greyed while locked, where the
        // others turn invisible.
        const bool left = i <= static_cast<int>(BtnLimitType::Promete);
        if (auto* b = button->GetComponent<engine::Button>()) b->SetEnabled(open);
        if (auto* image = button->GetComponent<engine::Image>()) ColourImage(*image, open, left);
        DeepFind(button->GetTransform(), open, left, type == BtnLimitType::Promete);
        // The parent's image shares this button's lock, so no empty frame is left behind while it
        // is locked.
        if (type == BtnLimitType::Achievement)
            if (engine::Transform* parent = button->GetTransform()->GetParent())
                if (auto* image = parent->GetGameObject()->GetComponent<engine::Image>()) ColourImage(*image, open, false);
    }
    // The two skill buttons are switched on and off only while guides are in use.
    if (isCloseGuide) return;
    if (engine::GameObject* pepper = skillBtnList[0].Get()) pepper->SetActive(IsOpened(BtnLimitType::Pepper));
    if (engine::GameObject* lightning = skillBtnList[1].Get()) lightning->SetActive(IsOpened(BtnLimitType::ShanDian));
}

// Colours everything below the button; the button's own image is the caller's part.
void GuideController::DeepFind(engine::Transform* tf, bool isopen, bool isLeftBtn, bool isupgradeBtn) {
    if (!tf) return;
    for (engine::Transform* c : tf->GetChildren()) {
        // The descent comes before the active test, so active graphics under a hidden child are
        // coloured too, while the hidden child itself is left alone.
        if (!c->GetChildren().empty()) DeepFind(c, isopen, isLeftBtn, isupgradeBtn);
        engine::GameObject* go = c->GetGameObject();
        if (!go->IsActiveSelf()) continue;
        if (auto* image = go->GetComponent<engine::Image>()) ColourImage(*image, isopen, isLeftBtn);
        if (auto* text = go->GetComponent<engine::Text>())
            ColourText(*text, isopen, isLeftBtn, isLeftBtn && isopen && isupgradeBtn && go->GetName() == "TipText");
    }
}

void GuideController::ClosePageEffect(BtnLimitType btnLimitType) {
    // Unlocked first, so the copy made below already has the open colours.
    SetValue(static_cast<int>(btnLimitType), 1);
    const auto index = static_cast<std::size_t>(btnLimitType);
    // A negative number becomes a huge one in the cast above, so this single test covers both ends
    // of the range.
    if (index >= btnList.size()) return;
    engine::GameObject* button = btnList[index].Get();
    engine::RectTransform* grids = Grids.Get();
    if (!button || !grids) return;
    engine::GameObject* copy = engine::Engine::Current()->Instantiate(button, grids->GetGameObject()->GetTransform());
    copy->SetName(button->GetName() + "_flyIn");
    copy->SetActive(true);
    if (auto* b = copy->GetComponent<engine::Button>()) b->SetEnabled(false);  // a picture, not a second button
    engine::Transform* t = copy->GetTransform();
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // Starts in the middle of the layer. The home positions were measured in the same layer, so
    // they serve directly as the tween's goal.
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale(glm::vec3(2.0f));
    engine::Tweens::DoLocalMove(t, btnPosList[index], kFlyInSeconds).SetDelay(kFlyInStart).SetUpdate(true);
    engine::Tweens::DoScale(t, 1.0f, kFlyInSeconds).SetDelay(kFlyInStart).SetUpdate(true);
    engine::Handle<engine::GameObject> held(copy);
    engine::Handle<GuideController> self(this);
    const bool checkIn = btnLimitType == BtnLimitType::CheckIn;
    // The lambda captures nothing and takes its values as parameters. A coroutine copies its
    // parameters into its frame, while captures would stay in the lambda object, which is gone
    // before the wait ends.
    StartRoutine(
        [](engine::Handle<engine::GameObject> flying, engine::Handle<GuideController> guide, bool next) -> engine::Routine {
            co_await engine::WaitRealtime{kFlyInGone};
            if (engine::GameObject* go = flying.Get()) engine::Engine::Current()->Destroy(go);
            // Only a fly-in of the CheckIn button looks for the next guide afterwards.
            if (GuideController* g = guide.Get(); g && next) g->CheckCondition();
        }(held, self, checkIn),
        "ClosePageEffect");
}

// ---- the typewriter ------------------------------------------------------------------------

void GuideController::TextAnim(UIText* text) {
    if (!text) return;
    // One typing routine at a time: a second would write into a text while the first still does.
    StopAll();
    typing_ = StartRoutine(TextAnim1(engine::Handle<UIText>(text)), "TextAnim1");
}

// Types the translated text one character at a time with a sound beneath it. The translation is
// fetched once at the start, so a change of language shows only with the next text.
engine::Routine GuideController::TextAnim1(engine::Handle<UIText> text) {
    UIText* label = text.Get();
    engine::Text* shown = label ? label->GetTextComponent() : nullptr;
    if (!shown) co_return;
    const std::string full = LanguageManager::Translate(label->key);
    shown->text.clear();
    // Waits up to 100 times 0.1 s, or 10 s, for the sound manager; after that the text is typed
    // without sound.
    for (int i = 0; i < kSoundWaits && !AudioManager::Instance(); ++i) co_await engine::WaitRealtime{0.1f};
    AudioManager* audio = AudioManager::Instance();
    if (audio) oldAudio = audio->PlayAudio("guideText");
    for (std::size_t at = 0; at < full.size();) {
        // Looked up again for each character, because the label may have been destroyed during the
        // wait.
        label = text.Get();
        shown = label ? label->GetTextComponent() : nullptr;
        if (!shown) break;
        // The limit keeps a character cut off at the end of the string from reading past it.
        const std::size_t n = std::min(CharBytes(static_cast<unsigned char>(full[at])), full.size() - at);
        shown->text.append(full, at, n);
        at += n;
        if (engine::GameObject* player = oldAudio.Get()) {
            auto* source = player->GetComponent<engine::AudioSource>();
            // The sound may be shorter than the typing, so it is started again whenever it has run
            // out.
            if (source && !source->IsPlaying()) {
                ReturnAudio();
                if ((audio = AudioManager::Instance())) oldAudio = audio->PlayAudio("guideText");
            }
        }
        // The time per character, in real seconds, so typing goes on while the game clock stands
        // still.
        co_await engine::WaitRealtime{textSpeed};
    }
    ReturnAudio();
}

void GuideController::ReturnAudio() {
    engine::GameObject* player = oldAudio.Get();
    // The handle is cleared before the early return, so a player already hidden is forgotten and
    // not stopped.
    oldAudio = nullptr;
    if (!player || !player->IsActiveSelf()) return;
    // The sound manager takes its player back itself; the typing only falls silent.
    if (auto* source = player->GetComponent<engine::AudioSource>()) source->Stop();
}

void GuideController::StopAll() {
    if (typing_.IsRunning()) {
        StopRoutine(typing_);
        // The text stands whole when a new step cuts its typing short.
    }
    // Needed because a routine stopped from outside does not reach its own last line, which would
    // silence the sound.
    ReturnAudio();
}

void GuideController::Close() { GetGameObject()->SetActive(false); }

void GuideController::Describe(nlohmann::json& out) const {
    out["guideIndex"] = guideIndex;
    out["step"] = step;
    out["stepKey"] = StepKey();
    out["typing"] = typing_.IsRunning();
}

}  // namespace bulwark
