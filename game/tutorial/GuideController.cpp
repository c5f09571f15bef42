#include "game/tutorial/GuideController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/RecorderKey.h"
#include "game/foundation/UIText.h"

#include <nlohmann/json.hpp>

namespace bulwark {

GuideController* GuideController::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideController>() : nullptr;
}

namespace {

constexpr glm::vec3 kDefaultTextPos{0.0f, -674.0f, 0.0f};
constexpr glm::vec3 kOffScreen{-10000.0f, 0.0f, 0.0f};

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

}  // namespace

void GuideController::Awake() {
    engine::Engine::Current()->RegisterInstance(this);
    guideDic = {
        {GuideIndex::FirstBuy,
         {7, {"guide_1_1", "guide_1_2", "guide_1_3", "guide_1_4", "guide_1_5", "guide_1_6", "", "guide_1_7"}}},
        {GuideIndex::FirstBossComming, {1, {"guide_2_1", "guide_2_2"}}},
        {GuideIndex::Promote, {1, {"guide_3_1", "guide_3_2", "guide_3_3"}}},
        {GuideIndex::DoubleAttack, {2, {"guide_4_1", "guide_4_2"}}},
        {GuideIndex::Skill, {2, {"guide_5_1", "guide_5_2"}}},
        {GuideIndex::ShanDianSkill, {2, {"guide_6_1", "guide_6_2", "guide_6_3"}}},
    };
}

std::string GuideController::StepKey() const {
    const auto it = guideDic.find(static_cast<GuideIndex>(guideIndex));
    if (it == guideDic.end() || step < 1 || step > static_cast<int>(it->second.contentList.size())) return {};
    return it->second.contentList[static_cast<std::size_t>(step - 1)];
}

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
            return {p.text, p.finger};
        }
    return {kDefaultTextPos, glm::vec3(0.0f)};
}

engine::GameObject* GuideController::InstantiateBtnGuide(engine::GameObject* control, glm::vec2 addPos, bool isNext,
                                                         std::function<void()> fun1, std::function<void()> fun2) {
    engine::RectTransform* grids = Grids.Get();
    if (!control || !grids) return nullptr;
    if (auto* m = mask.Get()) m->SetActive(true);

    // Where the control is seen, in the layer's own space.
    glm::vec2 local(0.0f);
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const glm::vec3 screen = camera->WorldToScreenPoint(control->GetTransform()->GetPosition());
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*grids, glm::vec2(screen), camera, local);
    }
    engine::GameObject* copy = engine::Engine::Current()->Instantiate(control, grids->GetGameObject()->GetTransform());
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(local + addPos);
    }
    copy->SetActive(true);
    if (fun1) fun1();
    if (auto* button = copy->GetComponent<engine::Button>()) {
        engine::Handle<GuideController> self(this);
        engine::Handle<engine::GameObject> held(copy);
        button->onClick.AddListener(copy, [self, held, isNext, fun2 = std::move(fun2)] {
            if (fun2) fun2();
            if (GuideController* guide = self.Get(); guide && isNext) guide->NextStep();
            if (engine::GameObject* go = held.Get()) engine::Engine::Current()->Destroy(go);
        });
    }
    ShowContentAndFiner(copy);
    return copy;
}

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
        if (auto* m = mask.Get()) m->SetActive(false);
        if (auto* panel = mask_big.Get()) panel->SetActive(true);
        return;
    }
    if (isclick)
        if (engine::GameObject* box = contentObj.Get()) {
            engine::GameObject* copy = engine->Instantiate(box, obj->GetTransform());
            copy->SetActive(true);
            copy->GetTransform()->SetLocalPosition(textPos);
            if (engine::Transform* text = copy->GetTransform()->Find("Image/Text"))
                if (auto* label = text->GetGameObject()->GetComponent<UIText>()) label->SetKey(StepKey());
            box->SetActive(false);
        }
    if (auto* panel = mask_big.Get()) panel->SetActive(false);
}

void GuideController::NextStep() {
    if (!IsGuideRunning() || isCloseGuide) return;
    ++step;
    // The guides' scripted steps arrive with the tutorial; until then a guide ends at its
    // first step (for the first guide: the first merge).
    const auto finished = static_cast<GuideIndex>(guideIndex);
    guideIndex = static_cast<int>(GuideIndex::None);
    step = 0;
    EndGuide(finished);
    if (finished == GuideIndex::FirstBuy)
        if (auto* generator = BrickGenerate::Instance()) generator->GenerateNewBrick();
}

int GuideController::CheckCondition() {
    if (IsGuideRunning() || isCloseGuide) return guideIndex;
    // Only the first guide is due so far; the others come with the tutorial.
    if (GamePrefs::GetInt(RecorderKey::league) == 0 && !IsGuide(GuideIndex::FirstBuy)) StartGuide(GuideIndex::FirstBuy);
    return guideIndex;
}

void GuideController::StartGuide(GuideIndex index) {
    guideIndex = static_cast<int>(index);
    step = 0;
    if (auto* box = contentObj.Get()) box->SetActive(true);
}

int GuideController::GetValue(BtnLimitType button) {
    const auto key = BtnLimitKey(button);
    return key.name.empty() ? 0 : GamePrefs::GetInt(key);
}

void GuideController::SetValue(int button, int value) {
    const auto key = BtnLimitKey(static_cast<BtnLimitType>(button));
    if (key.name.empty()) {
        engine::LogLine(engine::LogLevel::Warning) << "tutorial: no main button " << button << " to lock or unlock";
        return;
    }
    GamePrefs::SetInt(key, value);
}

void GuideController::ClosePageEffect(BtnLimitType button) { SetValue(static_cast<int>(button), 1); }

void GuideController::EndGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    if (!key.name.empty()) GamePrefs::SetInt(key, 1);
}

bool GuideController::IsGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    return !key.name.empty() && GamePrefs::GetInt(key) == 1;
}

void GuideController::Describe(nlohmann::json& out) const { out["guideIndex"] = guideIndex; }

}  // namespace bulwark
