#pragma once
#include "engine/ui/Image.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class RectTransform;
}

namespace bulwark {

/// The finger hints' spotlight: a dark graphic over its whole rectangle with a rectangular
/// hole around one target control. The hole follows the target every frame; taps in the
/// hole reach what lies beneath, every other tap is swallowed. Without a target it covers
/// everything and swallows every tap.
class Guide : public engine::Image {
public:
    /// The last mask created.
    [[nodiscard]] static Guide* Instance();

    engine::Handle<engine::RectTransform> _target;  ///< the control left uncovered; none covers all
    glm::vec3 _targetMin{0.0f};  ///< the hole's lower-left corner in the mask's local space
    glm::vec3 _targetMax{0.0f};  ///< its upper-right corner; both zero: no hole
    bool _canRefresh = true;
    engine::Handle<engine::RectTransform> _cacheTrans;  ///< the mask's own rectangle
    /// A board object pressed through the mask (the trash hint's fort): taps within
    /// `kPassRadius` pixels of where it is seen go to the board.
    engine::Handle<engine::GameObject> passThrough;
    static constexpr float kPassRadius = 70.0f;

    /// What the mesh callback builds: eight vertices (outer corners, then hole corners,
    /// clockwise from the top left) and the frame's triangles; the default quad without a hole.
    struct Mesh {
        std::vector<glm::vec3> vertices;
        std::vector<int> triangles;
        bool isDefaultQuad = false;
    };

    void Awake() override;
    void Update() override;

    /// Leaves `target` uncovered from now on (null covers everything).
    void SetTarget(engine::RectTransform* target);
    /// Recomputes the hole from the target when a refresh is due.
    void _RefreshView();
    /// Stores the hole's corners and asks for a rebuild, unless they are the stored ones.
    void _SetTarget(const glm::vec3& tarMin, const glm::vec3& tarMax);
    /// The mesh of the current hole (logs "returnOnpopulateMesh" for the default quad).
    [[nodiscard]] Mesh OnPopulateMesh() const;
    /// Rebuilds asked for since the mask was made.
    [[nodiscard]] std::uint64_t RebuildCount() const noexcept { return rebuilds_; }

    [[nodiscard]] bool IsRaycastLocationValid(glm::vec2 screen, const engine::Camera* eventCamera) const override;
    void Describe(nlohmann::json& out) const override;

private:
    void Rebuild();

    std::uint64_t rebuilds_ = 0;
};

/// Fades the `Guide` on its object in from transparent to its own alpha in 0.5 s of real time
/// whenever the object becomes active.
class GuideColor : public engine::Behaviour {
public:
    float ownAlpha = -1.0f;  ///< the mask's own alpha, read the first time (-1: not yet)
    void OnEnable() override;
};

/// The same for the text on its object.
class GuideText : public engine::Behaviour {
public:
    float ownAlpha = -1.0f;  ///< the text's own alpha, read the first time (-1: not yet)
    void OnEnable() override;
};

}  // namespace bulwark
