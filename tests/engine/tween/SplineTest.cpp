#include "engine/tween/Spline.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using engine::Spline;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST(Spline, EndsOnItsFirstAndLastPointsAndPassesThroughTheOthers) {
    const Spline s({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {20, 5, 10}});
    ExpectNear(s.GetPosition(0.0f), {0, 0, 0}, 1e-4f, "start");
    ExpectNear(s.GetPosition(1.0f), {20, 5, 10}, 1e-4f, "end");
    // Outside 0..1 the parameter is clamped.
    ExpectNear(s.GetPosition(-3.0f), {0, 0, 0}, 1e-4f, "below");
    ExpectNear(s.GetPosition(7.0f), {20, 5, 10}, 1e-4f, "above");
    // Every inner point lies on the curve: some parameter comes within a small distance of it.
    for (const glm::vec3& p : {glm::vec3(10, 0, 0), glm::vec3(10, 0, 10)}) {
        float best = 1e9f;
        for (int i = 0; i <= 1000; ++i) best = std::min(best, glm::length(s.GetPosition(i / 1000.0f) - p));
        EXPECT_LT(best, 0.1f);
    }
}

TEST(Spline, TheParameterRunsAtAnEvenSpeedAlongAStraightPath) {
    // Unequal segments along one line: the parameter still maps to distance.
    const Spline s({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(s.Length(), 10.0f, 0.05f);
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(s.GetPosition(t).x, 10.0f * t, 0.15f) << t;
}

TEST(Spline, TheOrientationFacesAlongThePath) {
    const Spline s({{0, 0, 0}, {0, 0, 10}, {-10, 0, 20}});
    // At the start the path heads along +z: the identity orientation.
    const glm::quat q0 = s.GetRotation(0.0f);
    ExpectNear(q0 * glm::vec3(0, 0, 1), {0, 0, 1}, 1e-2f, "start forward");
    ExpectNear(q0 * glm::vec3(0, 1, 0), {0, 1, 0}, 1e-2f, "start up");
    // Near the end it heads along (-1, 0, 1).
    const glm::vec3 f = s.GetRotation(0.99f) * glm::vec3(0, 0, 1);
    ExpectNear(f, glm::normalize(glm::vec3(-1, 0, 1)), 0.1f, "end forward");
    // The forward always matches the tangent.
    for (float t : {0.2f, 0.5f, 0.7f}) ExpectNear(s.GetRotation(t) * glm::vec3(0, 0, 1), s.GetTangent(t), 1e-3f, "tangent");
}

TEST(Spline, DegeneratePathsGiveSafeAnswers) {
    const Spline empty;
    ExpectNear(empty.GetPosition(0.5f), {0, 0, 0}, 0.0f, "empty");
    ExpectNear(empty.GetTangent(0.5f), {0, 0, 1}, 0.0f, "empty tangent");
    const Spline one({{3, 4, 5}});
    ExpectNear(one.GetPosition(0.7f), {3, 4, 5}, 0.0f, "one point");
    const Spline same({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    ExpectNear(same.GetPosition(0.5f), {1, 1, 1}, 1e-6f, "one place");
    const glm::quat q = same.GetRotation(0.5f);
    EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.0f, 1e-4f);
}
