#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

/// A smooth path through a list of world points (Catmull-Rom, the end points repeated), sampled
/// by a parameter from 0 (the first point) to 1 (the last). The parameter runs at an even
/// speed along the path: it is spread over the path by length, measured in short
/// straight samples once when the points are set. The orientation at a parameter faces along the path (forward = +z of
/// the rotation, the engine's forward) with the world's up as up.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<glm::vec3> points) { SetPoints(std::move(points)); }

    void SetPoints(std::vector<glm::vec3> points);
    [[nodiscard]] const std::vector<glm::vec3>& Points() const noexcept { return points_; }
    [[nodiscard]] bool Empty() const noexcept { return points_.empty(); }
    /// Length of the path, as measured when the points were set.
    [[nodiscard]] float Length() const noexcept { return total_; }

    /// The point at parameter `t` (clamped to 0..1); the origin for an empty path.
    [[nodiscard]] glm::vec3 GetPosition(float t) const;
    /// The direction of travel at `t` (unit length; +z when the path has no length).
    [[nodiscard]] glm::vec3 GetTangent(float t) const;
    /// A rotation whose forward is the direction of travel at `t`.
    [[nodiscard]] glm::quat GetRotation(float t) const;

private:
    [[nodiscard]] glm::vec3 Segment(int i, float u) const;
    /// The segment index and its local parameter for the path parameter `t`.
    void Locate(float t, int& segment, float& u) const;

    std::vector<glm::vec3> points_;
    std::vector<float> cumulative_;  ///< length from the start to the end of each sample
    float total_ = 0.0f;
};

}  // namespace engine
