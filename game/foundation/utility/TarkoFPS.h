#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ImmediateGui.h"
#include "game/foundation/utility/GuiDrawer.h"

#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace bulwark {

/// The frame counter (developer builds only): "FPS:" and the frames of the last half
/// second times two in a black box at the top left; four quick taps there (within 0.5 s of
/// each other; the first only starts the timing) show or hide a row of time-scale buttons.
/// A mouse press counts as a tap. Its object survives scene changes.
class TarkoFPS : public engine::Behaviour {
public:
    engine::GuiRect labRec{10, 10, 100, 32};
    glm::vec4 fontColor{1.0f, 0.0f, 0.0f, 1.0f};
    float fpsNum = 0.0f;
    int count = 0;
    float time = 0.0f;
    int touchNum = 0;
    std::array<float, 5> speedArr{0.2f, 0.5f, 1.0f, 2.0f, 3.0f};
    bool speedBln = false;
    engine::GuiRect speedRect{};
    double speedTime = 0.0;  ///< real time of the last tap
    float labelFontSize = 16.0f;

    /// "\nTS:" and the time scale while the speed buttons are shown, else "".
    [[nodiscard]] std::string GetSpeedLab() const;
    /// The label as drawn: "FPS:" and the rounded count.
    [[nodiscard]] std::string LabelText() const;
    /// One tap at (x, y) in pixels with the origin at the bottom left, at real time `now`.
    void Tap(float x, float y, double now);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI(engine::ImmediateGui& gui);

private:
    GuiDrawer drawer_;
};

}  // namespace bulwark
