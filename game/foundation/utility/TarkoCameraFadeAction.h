#pragma once
#include "engine/ui/ImmediateGui.h"

#include <functional>

namespace bulwark {

enum class TarkoCameraFadeType { In = 1, Out = 2 };

/// A fade's timing and its drawing: `Update` advances it by a frame and says (true) when an
/// Out fade is over; the derived action turns the share into what it draws.
class TarkoCameraFadeAction {
public:
    virtual ~TarkoCameraFadeAction() = default;

    float duration = 1.0f;
    TarkoCameraFadeType fadeType = TarkoCameraFadeType::In;
    std::function<void()> callback;
    bool enabled = false;
    float progress = 0.0f;
    float timeCurr = 0.0f;

    /// Starts a fade from the beginning; its callback replaces any earlier one.
    void Fade(TarkoCameraFadeType type, float durationVal, std::function<void()> callbackVal);
    /// Advances by `dt` seconds. A fade already at its end answers true when it is an Out fade
    /// (the fader may switch off) and does nothing else; the frame that reaches the end calls
    /// OnEnd and then the callback (which may start the next fade) and answers false.
    bool Update(float dt);

    virtual void OnFade() {}
    virtual void OnUpdate(float progressVal) {}
    virtual void OnEnd() {}
    virtual void OnGUI(engine::ImmediateGui& gui, engine::GuiRect guiRect) {}
};

}  // namespace bulwark
