/*
 * Turns a list of points into a smooth curve and gives the position, direction or rotation at a
 * parameter from 0 to 1. SetPoints measures the curve once into a table of running lengths. Locate
 * searches that table to turn a share of the length into a segment and a local parameter, and
 * Segment evaluates the cubic there. The rotation is built from the tangent.
 */
#include "engine/tween/Spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSamplesPerSegment = 16;

// Gives p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the slopes.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

}  // namespace

void Spline::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    cumulative_.clear();
    total_ = 0.0f;
    // Cast before subtracting, so an empty list gives -1 and skips the loop; the unsigned size
    // would wrap.
    const int segments = static_cast<int>(points_.size()) - 1;
    // The length at the end of every sample of every segment, for the even-speed lookup.
    for (int i = 0; i < segments; ++i) {
        glm::vec3 last = Segment(i, 0.0f);
        for (int s = 1; s <= kSamplesPerSegment; ++s) {
            const glm::vec3 p = Segment(i, static_cast<float>(s) / kSamplesPerSegment);
            total_ += glm::length(p - last);
            last = p;
            cumulative_.push_back(total_);
        }
    }
}

glm::vec3 Spline::Segment(int i, float u) const {
    const int n = static_cast<int>(points_.size());
    const glm::vec3& p1 = points_[i];
    const glm::vec3& p2 = points_[std::min(i + 1, n - 1)];
    const glm::vec3& p0 = points_[std::max(i - 1, 0)];
    const glm::vec3& p3 = points_[std::min(i + 2, n - 1)];
    return CatmullRom(p0, p1, p2, p3, u);
}

void Spline::Locate(float t, int& segment, float& u) const {
    const int segments = static_cast<int>(points_.size()) - 1;
    t = std::clamp(t, 0.0f, 1.0f);
    float samples = 0.0f;  // the path parameter in samples
    if (total_ <= 0.0f) {
        // Every point in one place: spread the parameter evenly over the samples.
        samples = t * static_cast<float>(cumulative_.size());
    } else {
        const float at = t * total_;
        const int k = std::min(static_cast<int>(std::lower_bound(cumulative_.begin(), cumulative_.end(), at) - cumulative_.begin()),
                               static_cast<int>(cumulative_.size()) - 1);
        const float start = k == 0 ? 0.0f : cumulative_[static_cast<std::size_t>(k - 1)];
        const float length = cumulative_[static_cast<std::size_t>(k)] - start;
        // With three points there are 32 samples; a length halfway through sample 20 gives 20.5,
        // which is segment 1 at u = 0.28125.
        samples = static_cast<float>(k) + (length > 0.0f ? std::clamp((at - start) / length, 0.0f, 1.0f) : 0.0f);
    }
    // At t = 1 those 32 samples would name segment 2, which does not exist; the min keeps segment
    // 1 and u becomes 1.
    segment = std::min(static_cast<int>(samples / kSamplesPerSegment), segments - 1);
    u = std::clamp(samples / kSamplesPerSegment - static_cast<float>(segment), 0.0f, 1.0f);
}

glm::vec3 Spline::GetPosition(float t) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (points_.size() == 1) return points_.front();
    int segment = 0;
    float u = 0.0f;
    Locate(t, segment, u);
    return Segment(segment, u);
}

glm::vec3 Spline::GetTangent(float t) const {
    if (points_.size() < 2) return {0.0f, 0.0f, 1.0f};
    int segment = 0;
    float u = 0.0f;
    Locate(t, segment, u);
    constexpr float h = 1e-3f;
    // One-sided at the ends of a segment, where u cannot leave 0..1; dividing by the length below
    // cancels the uneven spacing.
    const glm::vec3 a = Segment(segment, std::max(u - h, 0.0f));
    const glm::vec3 b = Segment(segment, std::min(u + h, 1.0f));
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::quat Spline::GetRotation(float t) const {
    const glm::vec3 dir = GetTangent(t);
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    // A direction almost parallel to up would give a cross product near zero, which cannot be
    // normalised.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
    // Left-handed, as the engine's transforms: right = up x forward.
    const glm::vec3 right = glm::normalize(glm::cross(up, dir));
    const glm::vec3 realUp = glm::cross(dir, right);
    return glm::quat_cast(glm::mat3(right, realUp, dir));
}

}  // namespace engine
