/*
 * Drives a fade by switching this component on and off. `Fade` restarts the action and enables the
 * component, which attaches the drawer; `Update` then advances the action and `OnGUI` draws it.
 * When the action reports a finished Out fade, the component disables itself and so detaches.
 */
#include "game/foundation/utility/TarkoCameraFade.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/foundation/utility/TarkoCameraFadeAlpha.h"

namespace bulwark {

void TarkoCameraFade::OnInstance() {
    engine::Engine::Current()->DontDestroyOnLoad(GetGameObject());
    // The screen size is read once here; after a resize `SetGUIRect` must be called again.
    SetGUIRect();
    SetEnabled(false);
}

void TarkoCameraFade::SetGUIRect() {
    const auto& app = engine::Engine::Current()->Get<engine::Application>();
    guiRect = {0.0f, 0.0f, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
}

TarkoCameraFadeAction& TarkoCameraFade::GetFadeAction() {
    if (!mfadeAction) mfadeAction = std::make_unique<TarkoCameraFadeAlpha>();
    return *mfadeAction;
}

void TarkoCameraFade::Fade(TarkoCameraFadeType type, float durationVal, Callback callback) {
    GetFadeAction().Fade(type, durationVal, std::move(callback));
    SetEnabled(true);
}

void TarkoCameraFade::FadeInOut(float durationVal, Callback inCallback, Callback outCallback) {
    engine::Handle<TarkoCameraFade> self(this);
    // Holds a handle, since the fader may be destroyed before In ends or by `inCallback`; Out and
    // `outCallback` are then skipped.
    Fade(TarkoCameraFadeType::In, durationVal, [self, durationVal, inCallback = std::move(inCallback), outCallback = std::move(outCallback)] {
        if (inCallback) inCallback();
        if (TarkoCameraFade* fade = self.Get()) fade->Fade(TarkoCameraFadeType::Out, durationVal, outCallback);
    });
}

void TarkoCameraFade::OnEnable() { drawer_.Attach(*this); }
void TarkoCameraFade::OnDisable() { drawer_.Detach(); }
void TarkoCameraFade::OnDestroy() { drawer_.Detach(); }

void TarkoCameraFade::Update() {
    if (GetFadeAction().Update(engine::Time::DeltaTime())) SetEnabled(false);
}

void TarkoCameraFade::OnGUI(engine::ImmediateGui& gui) { GetFadeAction().OnGUI(gui, guiRect); }

}  // namespace bulwark
