#pragma once
#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>

#include <deque>

namespace engine {

/// A fading ribbon behind a moving object (balls, gold lines). While `emitting`, it drops a
/// point whenever the object has moved `minVertexDistance`; points older than `time` seconds
/// of game time fall off the end. Width and colour go from the head (start) to the tail (end).
class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 0.5f;  ///< seconds a point lives
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    /// Forgets every point (after a pooled object jumps to a new place).
    void Clear() { points_.list.clear(); }
    /// Recorded points, oldest first (the live head is not among them).
    [[nodiscard]] int GetPositionCount() const noexcept { return static_cast<int>(points_.list.size()); }
    [[nodiscard]] glm::vec3 GetPosition(int index) const;

    void LateUpdate() override;
    [[nodiscard]] glm::vec4 GetBoundingSphere() const override;
    void Collect(RenderCollector& out) const override;

private:
    struct Point {
        glm::vec3 position;
        double stamp;  ///< game time it was dropped
    };
    /// The recorded path is where this object went: a copy starts without one.
    struct Path {
        std::deque<Point> list;
        Path() = default;
        Path(const Path&) {}
        Path& operator=(const Path&) {
            list.clear();
            return *this;
        }
    };
    void Expire(double now);
    Path points_;
};

}  // namespace engine
