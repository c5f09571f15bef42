/*
 * Projects world positions onto the panel and puts copied labels and unlock buttons there.
 * PanelPointOf does the projection; UpdateLvText stores the result in pos and moves the element to
 * it, so pos is also the fallback point while there is no camera or panel rectangle. Awake has to
 * run first, since it fills rootTrans and registers the object that Instance looks up.
 */
#include "game/board/FortLvPanel.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace bulwark {

namespace {

engine::GameObject* CopyUnderParent(engine::GameObject* original) {
    if (!original) return nullptr;
    // The copy shares the template's parent, so anchored positions mean the same for both.
    return engine::Engine::Current()->Instantiate(original, original->GetTransform()->GetParent());
}

}  // namespace

FortLvPanel* FortLvPanel::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FortLvPanel>() : nullptr;
}

void FortLvPanel::Awake() {
    rootTrans = &engine::RectTransform::Ensure(*GetGameObject());
    engine::Engine::Current()->RegisterInstance(this);
}

engine::GameObject* FortLvPanel::CreateLvText() { return CopyUnderParent(lvTextTemplete.Get()); }

engine::GameObject* FortLvPanel::CreateBtn() { return CopyUnderParent(btnRect.Get()); }

glm::vec2 FortLvPanel::PanelPointOf(const glm::vec3& p) const {
    const engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* root = rootTrans.Get();
    if (!camera || !root) return pos;
    const glm::vec2 screen(camera->WorldToScreenPoint(p));
    glm::vec2 local = pos;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen, local);
    return local;
}

void FortLvPanel::UpdateLvText(engine::GameObject* label, const glm::vec3& p, int) {
    // Runs before the null check, so a call without a label still refreshes the fallback point.
    pos = PanelPointOf(p);
    if (!label) return;
    if (auto* rect = label->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(pos);
}

void FortLvPanel::JieSuo() {
    if (auto* marker = Click.Get()) JieSuoposition(marker->GetTransform()->GetPosition());
    if (auto* marker = Click1.Get()) JieSuoposition(marker->GetTransform()->GetPosition());
}

void FortLvPanel::JieSuoposition(const glm::vec3& p) {
    engine::GameObject* button = CreateBtn();
    // A missing template stops here, before the counter moves, so the button numbers stay without
    // gaps.
    if (!button) return;
    // "JiesuoBtn1" over the first base, "JiesuoBtn2" over the second, so each can be told apart.
    button->SetName("JiesuoBtn" + std::to_string(++unlockButtons_));
    button->SetActive(true);
    UpdateLvText(button, p, 0);
}

void FortLvPanel::SetLabelText(engine::GameObject& label, const std::string& text) {
    if (engine::Transform* lv = label.GetTransform()->Find("Lv"))
        if (auto* t = lv->GetGameObject()->GetComponent<engine::Text>()) t->text = text;
}

void FortLvPanel::WidenLabel(engine::GameObject& label, float extra) {
    // Axis 0 is the width. The extra adds to the present width, so calls add up: 40 widened twice
    // by 10 gives 60.
    if (auto* rect = label.GetComponent<engine::RectTransform>())
        rect->SetSizeWithCurrentAnchors(0, rect->GetRect().width + extra);
}

}  // namespace bulwark
