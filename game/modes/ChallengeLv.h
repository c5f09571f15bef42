#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

namespace bulwark {

/// The tap handler of a level cell: a press and release less than 2 pixels apart (at most one
/// each 0.2 s, none while a retry pop is open) starts the cell's level, or opens the retry pop
/// when no try is left. Only cells that can be played take taps: the current level (unless it
/// is shown locked) and the passed ones.
class ChallengeLv : public engine::Behaviour {
public:
    static constexpr float kTapPixels = 2.0f;
    static constexpr float kCoolDownSeconds = 0.2f;

    int lv = 1;
    glm::vec2 mousePos{0.0f};
    bool down = false;
    engine::Handle<engine::GameObject> go;  ///< the retry pop it opened

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

    /// Whether the cell's level may start from a tap now ("maxUnLockLv" and "maxFortLv").
    [[nodiscard]] bool Playable() const;
    /// Opens the retry pop for this cell.
    void AdRetry();
    /// Releases the retry pop's count.
    void PopJ();
};

}  // namespace bulwark
