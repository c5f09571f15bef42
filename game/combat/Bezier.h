#pragma once
#include <glm/glm.hpp>

namespace bulwark {

/// A quadratic Bezier curve of three points: start, control point and end. The bomb flies
/// along one; the sunflower's coins do too.
class Bezier {
public:
    glm::vec3 p1{0.0f};  ///< start
    glm::vec3 p2{0.0f};  ///< control point
    glm::vec3 p3{0.0f};  ///< end

    /// A new curve through the three points.
    [[nodiscard]] static Bezier Create(const glm::vec3& _p1, const glm::vec3& _p2, const glm::vec3& _p3) {
        Bezier b;
        b.Reset(_p1, _p2, _p3);
        return b;
    }
    /// Replaces the three points.
    void Reset(const glm::vec3& _p1, const glm::vec3& _p2, const glm::vec3& _p3) {
        p1 = _p1;
        p2 = _p2;
        p3 = _p3;
    }

    [[nodiscard]] const glm::vec3& StartPoint() const noexcept { return p1; }
    [[nodiscard]] const glm::vec3& ControlPoint() const noexcept { return p2; }
    [[nodiscard]] const glm::vec3& EndPoint() const noexcept { return p3; }

    /// The point at `percent` (not clamped: values outside 0..1 extend the parabola).
    [[nodiscard]] glm::vec3 GetPointAtTime(float percent) const {
        glm::vec3 pos, dir;
        GetPointAtTime(percent, pos, dir);
        return pos;
    }
    /// The point at `percent` and the curve's direction there (not normalised).
    void GetPointAtTime(float percent, glm::vec3& _pos, glm::vec3& _dir) const {
        const glm::vec3 a = p1 + (p2 - p1) * percent;
        const glm::vec3 b = p2 + (p3 - p2) * percent;
        _pos = a + (b - a) * percent;
        _dir = b - a;
    }
};

}  // namespace bulwark
