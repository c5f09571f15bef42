/*
 * Makes a button swell and shrink back when pressed. OnEnable stores the rest scale and hooks
 * OnClick to the button; a press runs Pulse and then closes the bottom bar's hint. Pulse and
 * ListenOnce are static so that another component can use them on a different target.
 */
#include "game/foundation/ScaleUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/foundation/Bottombar.h"

namespace bulwark {

void ScaleUI::Pulse(engine::Transform* target, const glm::vec3& rest) {
    if (!target) return;
    // The old tween must end before the reset, or it would go on changing the scale set here.
    engine::Tweens::Kill(target);
    target->SetLocalScale(rest);
    engine::Handle<engine::GameObject> handle(target->GetGameObject());
    engine::Tweens::DoScale(target, rest * kPulseScale, kPulseSeconds)
        .SetUpdate(true)
        .OnComplete([handle, rest] {
            // The target may be destroyed during the first half, so the way back looks it up again
            // through the handle.
            if (engine::GameObject* g = handle.Get()) engine::Tweens::DoScale(g->GetTransform(), rest, kPulseSeconds).SetUpdate(true);
        });
}

void ScaleUI::ListenOnce(engine::Behaviour& self, std::function<void()> onClick) {
    auto* button = self.GetGameObject()->GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveListeners(&self);  // once, however often the object is shown
    button->onClick.AddListener(&self, std::move(onClick));
}

void ScaleUI::OnEnable() {
    scale = GetTransform()->GetLocalScale();
    engine::Handle<ScaleUI> self(this);
    ListenOnce(*this, [self] {
        if (ScaleUI* s = self.Get()) s->OnClick();
    });
}

void ScaleUI::OnClick() {
    Pulse(GetTransform(), scale);
    // Any pulsing press puts the bottom bar's upgrade hint away.
    if (Bottombar* bar = Bottombar::Instance()) bar->OpenTips(false);
}

}  // namespace bulwark
