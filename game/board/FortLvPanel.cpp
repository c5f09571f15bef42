#include "game/board/FortLvPanel.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/board/FortLvLabel.h"

namespace bulwark {

namespace {

constexpr float kReferenceHeight = 1334.0f;

engine::GameObject* CopyUnderParent(engine::GameObject* original) {
    if (!original) return nullptr;
    return engine::Engine::Current()->Instantiate(original, original->GetTransform()->GetParent());
}

}  // namespace

FortLvPanel* FortLvPanel::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<FortLvPanel>() : nullptr;
}

void FortLvPanel::Awake() {
    rootTrans = GetGameObject();
    engine::Engine::Current()->RegisterInstance(this);
}

engine::GameObject* FortLvPanel::CreateLvText() { return CopyUnderParent(lvTextTemplete.Get()); }

engine::GameObject* FortLvPanel::CreateBtn() { return CopyUnderParent(btnRect.Get()); }

glm::vec2 FortLvPanel::PanelPointOf(const glm::vec3& p) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return pos;
    const glm::vec3 screen = camera->WorldToScreenPoint(p);
    const glm::vec2 size = camera->GetScreenSize();
    // The panel covers the screen and scales with its height from the reference size.
    const float scale = size.y > 0.0f ? kReferenceHeight / size.y : 1.0f;
    return {(screen.x - size.x * 0.5f) * scale, (size.y * 0.5f - screen.y) * scale};
}

void FortLvPanel::UpdateLvText(engine::GameObject* label, const glm::vec3& p, int) {
    pos = PanelPointOf(p);
    if (!label) return;
    if (auto* l = label->GetComponent<FortLvLabel>()) l->anchoredPosition = pos;
}

void FortLvPanel::JieSuo() {
    if (auto* marker = Click.Get()) JieSuoposition(marker->GetTransform()->GetPosition());
    if (auto* marker = Click1.Get()) JieSuoposition(marker->GetTransform()->GetPosition());
}

void FortLvPanel::JieSuoposition(const glm::vec3& p) {
    engine::GameObject* button = CreateBtn();
    if (!button) return;
    button->SetActive(true);
    UpdateLvText(button, p, 0);
}

void FortLvPanel::SetLabelText(engine::GameObject& label, const std::string& text) {
    if (auto* l = label.GetComponent<FortLvLabel>()) l->text = text;
}

void FortLvPanel::WidenLabel(engine::GameObject& label, float extra) {
    if (auto* l = label.GetComponent<FortLvLabel>()) l->width += extra;
}

}  // namespace bulwark
