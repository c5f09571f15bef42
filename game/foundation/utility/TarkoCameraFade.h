#pragma once
#include "engine/ui/ImmediateGui.h"
#include "game/foundation/utility/GuiDrawer.h"
#include "game/foundation/utility/TarkoCameraFadeAction.h"
#include "game/foundation/utility/TarkoInstanceMono.h"

#include <functional>
#include <memory>

namespace bulwark {

/// The full-screen fade, drawn in the immediate pass: In covers the screen (opacity 0 to 1),
/// Out uncovers it; the callback runs when a fade ends. On while a fade runs and after an In
/// fade (the screen stays covered); off one frame after an Out fade ends. The game starts no
/// fade of its own; it is a service of the library.
class TarkoCameraFade : public TarkoInstanceMono<TarkoCameraFade> {
public:
    static constexpr const char* kTypeName = "TarkoCameraFade";
    using Callback = std::function<void()>;

    engine::GuiRect guiRect{};
    float defDuration = 0.5f;

    void SetGUIRect();
    void SetGUIRect(engine::GuiRect rect) { guiRect = rect; }
    void Fade(TarkoCameraFadeType type, float durationVal, Callback callback);
    /// Always 0.5 s, whatever `defDuration` holds.
    void FadeIn(Callback callback) { Fade(TarkoCameraFadeType::In, 0.5f, std::move(callback)); }
    void FadeIn(float durationVal, Callback callback) { Fade(TarkoCameraFadeType::In, durationVal, std::move(callback)); }
    void FadeOut(Callback callback) { Fade(TarkoCameraFadeType::Out, defDuration, std::move(callback)); }
    void FadeOut(float durationVal, Callback callback) { Fade(TarkoCameraFadeType::Out, durationVal, std::move(callback)); }
    void FadeInOut(Callback inCallback, Callback outCallback) { FadeInOut(defDuration, std::move(inCallback), std::move(outCallback)); }
    /// In, then `inCallback` and Out with the same duration, then `outCallback`.
    void FadeInOut(float durationVal, Callback inCallback, Callback outCallback);

    /// The current action, made on first use as a white `TarkoCameraFadeAlpha`.
    [[nodiscard]] TarkoCameraFadeAction& GetFadeAction();
    void SetFadeAction(std::unique_ptr<TarkoCameraFadeAction> action) { mfadeAction = std::move(action); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI(engine::ImmediateGui& gui);

protected:
    void OnInstance() override;

private:
    std::unique_ptr<TarkoCameraFadeAction> mfadeAction;
    GuiDrawer drawer_;
};

}  // namespace bulwark
