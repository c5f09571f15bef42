#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
}

namespace bulwark {

/// The trash can "lajitong": a screen element that only reports whether the pointer is over
/// it. The drag of a fort shows it (scale 1) and the release hides it again (scale 0); the
/// release reads `pointEnter` to decide whether the fort goes to the sell pop.
class TrushCan : public engine::Behaviour {
public:
    /// The scene's trash can; null outside the main scene.
    [[nodiscard]] static TrushCan* Instance();

    engine::Handle<engine::Image> image;   ///< the can's own image
    engine::Handle<engine::Image> image1;  ///< the image of its first child
    bool pointEnter = false;               ///< the pointer is over the can
    bool releaseInTrush = false;
    /// The sell pop the release hands forts to; given to `PopManager.TrashcanPop` on waking
    /// (the manager wakes first, so it is there to take it).
    engine::Handle<engine::GameObject> sellPop;

    static constexpr glm::vec4 kCanColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kLidPressed{0.7830189f, 0.7830189f, 1.0f, 1.0f};
    static constexpr glm::vec4 kLidNormal{1.0f, 1.0f, 1.0f, 1.0f};

    void Awake() override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void Describe(nlohmann::json& out) const override;

    /// The value of `pointEnter`.
    [[nodiscard]] bool ReleaseInTrush() const noexcept { return pointEnter; }
    /// Shows the can at full size (a fort is dragged) or shrinks it to nothing (released).
    void Show(bool shown);
};

}  // namespace bulwark
