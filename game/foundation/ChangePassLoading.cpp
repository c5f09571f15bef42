/*
 * Runs a scene change as a chain in which each step starts the next. OnEnable slides both panels,
 * the right one's completion starts LoadScene, and LoadScene hands over to Finish once enough is
 * loaded. The shared async operation links the last two: one holds activation back, the other
 * releases it.
 */
#include "game/foundation/ChangePassLoading.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace bulwark {

void ChangePassLoading::Start() {
    if (engine::GameObject* holder = slider.Get()) s = holder->GetComponentInChildren<engine::Slider>(true);
}

void ChangePassLoading::OnEnable() {
    Close(left.Get(), false);
    Close(right.Get(), true);
}

void ChangePassLoading::Close(engine::RectTransform* panel, bool last) {
    if (!panel) return;
    engine::Handle<engine::RectTransform> rect(panel);
    // Tweens x alone and reads y again at each step, so a panel keeps its height.
    engine::Tween& move = engine::Tweens::DoFloat(
        [rect] { return rect ? rect->GetAnchoredPosition().x : 0.0f; },
        [rect](float x) {
            if (auto* r = rect.Get()) r->SetAnchoredPosition({x, r->GetAnchoredPosition().y});
        },
        0.0f, kCloseSeconds, panel);
    move.SetEase(engine::Ease::OutQuad).SetUpdate(true);
    // Only the right panel carries the next step, so the load starts once, not once per panel.
    if (!last) return;
    engine::Handle<ChangePassLoading> self(this);
    move.OnComplete([self] {
        ChangePassLoading* curtain = self.Get();
        if (!curtain || !curtain->IsActiveAndEnabled()) return;
        if (engine::GameObject* holder = curtain->slider.Get()) holder->SetActive(true);
        curtain->StartRoutine(curtain->LoadScene(), "LoadScene");
    });
}

engine::Routine ChangePassLoading::LoadScene() {
    async = engine::Engine::Current()->GetScenes().LoadSceneAsync(nextScence);
    if (!async) co_return;
    async->allowSceneActivation = false;
    while (!async->isDone) {
        // From 0.9 up the load counts as complete: 0.45 shows as 0.45, but 0.9 shows as 1.0 and
        // passes the test below.
        progressValue = async->progress < 0.9f ? async->progress : 1.0f;
        if (engine::Slider* bar = s.Get()) bar->SetValue(progressValue);
        if (progressValue >= 0.9f) {
            StartRoutine(Finish(), "Finish");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine ChangePassLoading::Finish() {
    co_await engine::WaitRealtime{kFinishSeconds};
    if (async) async->allowSceneActivation = true;
}

}  // namespace bulwark
