#pragma once
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace bulwark {

/// A developer tap target on each challenge cell: while "ChallengeCheat" is set (the cheat
/// panel's challenge unlock), a tap (press and release less than 2 pixels apart, at most one
/// each 0.2 s, none while a retry pop is open) builds the cell's level without a try.
class ChallengeCheat : public engine::Behaviour {
public:
    [[nodiscard]] static bool On();

    int lv = 1;
    glm::vec2 mousePos{0.0f};
    bool down = false;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace bulwark
