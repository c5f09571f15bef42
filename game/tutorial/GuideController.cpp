#include "game/tutorial/GuideController.h"

#include "game/foundation/RecorderKey.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/combat/BrickGenerate.h"
#include "game/foundation/GamePrefs.h"

#include <nlohmann/json.hpp>

namespace bulwark {

GuideController* GuideController::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<GuideController>() : nullptr;
}

void GuideController::Awake() { engine::Engine::Current()->RegisterInstance(this); }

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

void GuideController::EndGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    if (!key.name.empty()) GamePrefs::SetInt(key, 1);
}

bool GuideController::IsGuide(GuideIndex index) {
    const auto key = GuideDoneKey(index);
    return !key.name.empty() && GamePrefs::GetInt(key) == 1;
}

engine::GameObject* GuideController::InstantiateBtnGuide(engine::GameObject* button, glm::vec2 offset, bool isNext,
                                                        std::function<void()> fun1, std::function<void()> fun2) {
    auto* e = engine::Engine::Current();
    auto* source = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    engine::Transform* layer = GetTransform()->GetParent();
    if (!source || !layer) return nullptr;
    if (auto* m = mask.Get()) m->SetActive(true);
    // The copy goes above everything on the canvas, where the original shows on the screen.
    const auto corners = source->GetScreenCorners();
    const glm::vec2 screen = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    engine::GameObject* copy = e->Instantiate(button, layer);
    if (!copy) return nullptr;
    copy->GetTransform()->SetAsLastSibling();
    auto* rect = copy->GetComponent<engine::RectTransform>();
    if (auto* parentRect = layer->GetGameObject()->GetComponent<engine::RectTransform>(); rect && parentRect) {
        glm::vec2 local(0.0f);
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, screen, local);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(local + offset);
    }
    copy->SetActive(true);
    if (fun1) fun1();
    if (auto* b = copy->GetComponent<engine::Button>()) {
        engine::Handle<engine::GameObject> self(copy);
        b->onClick.AddListener(b, [self, isNext, fun2 = std::move(fun2)] {
            if (fun2) fun2();
            if (isNext)
                if (auto* guide = GuideController::Instance()) guide->NextStep();
            if (engine::GameObject* go = self.Get()) engine::Engine::Current()->Destroy(go);
        });
    }
    if (auto* finger = clickFinger.Get()) finger->SetActive(true);
    return copy;
}

void GuideController::Describe(nlohmann::json& out) const { out["guideIndex"] = guideIndex; }

}  // namespace bulwark
