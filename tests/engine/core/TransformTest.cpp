/*
 * Checks the arithmetic of a transform hierarchy: world poses composed from parent and local
 * values, Euler angles, LookAt and sibling order. Each case builds objects in the fixture's scene
 * and reads the results back without running a frame, so a getter has to reflect a setter at once.
 * Vector results go through Near, because rotations leave rounding residue that an exact
 * comparison would reject.
 */
#include "engine/core/GameObject.h"
#include "tests/common/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using testutil::EngineTest;

namespace {
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}
}  // namespace

TEST_F(EngineTest, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    auto* parent = scene().CreateGameObject("P");
    auto* child = scene().CreateGameObject("C", parent->GetTransform());
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetEulerAngles({0, 90, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    // The parent's scale applies first, then its rotation, then its position: local (0, 0, 1)
    // becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
    child->GetTransform()->SetLocalPosition({0, 0, 1});
    // Yaw 90 turns local +Z (forward) to world +X.
    EXPECT_TRUE(Near(child->GetTransform()->GetPosition(), {12, 0, 0}));
    EXPECT_TRUE(Near(parent->GetTransform()->GetForward(), {1, 0, 0}));
    const glm::vec3 before = child->GetTransform()->GetPosition();
    // With true the world pose is kept, so the local values have to be rewritten: position from
    // (0, 0, 1) to (12, 0, 0), scale from 1 to 2.
    child->GetTransform()->SetParent(nullptr, true);
    EXPECT_TRUE(Near(child->GetTransform()->GetPosition(), before));
    EXPECT_TRUE(Near(child->GetTransform()->GetLossyScale(), {2, 2, 2}));
    EXPECT_EQ(scene().GetRoots().back(), child);
    // Moving the old parent no longer moves it.
    parent->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child->GetTransform()->GetPosition(), before));
}

TEST_F(EngineTest, EulerAnglesRoundTripAndLookAt) {
    auto* go = scene().CreateGameObject("T");
    go->GetTransform()->SetEulerAngles({30, 45, 10});
    EXPECT_TRUE(Near(go->GetTransform()->GetEulerAngles(), {30, 45, 10}, 1e-3f));
    go->GetTransform()->SetEulerAngles({0, -90, 0});
    // Angles read back as their positive equivalent: -90 + 360 = 270.
    EXPECT_TRUE(Near(go->GetTransform()->GetEulerAngles(), {0, 270, 0}, 1e-3f));
    go->GetTransform()->SetPosition({0, 0, 0});
    go->GetTransform()->LookAt({0, 0, -5});
    EXPECT_TRUE(Near(go->GetTransform()->GetForward(), {0, 0, -1}));
    go->GetTransform()->LookAt({3, 0, 0});
    EXPECT_TRUE(Near(go->GetTransform()->GetForward(), {1, 0, 0}));
    // Right fixes the roll, which forward alone leaves open: up (0, 1, 0) cross forward (1, 0, 0)
    // gives (0, 0, -1).
    EXPECT_TRUE(Near(go->GetTransform()->GetRight(), {0, 0, -1}));
}

TEST_F(EngineTest, SiblingOrderCanBeChanged) {
    auto* p = scene().CreateGameObject("P");
    auto* a = scene().CreateGameObject("A", p->GetTransform());
    auto* b = scene().CreateGameObject("B", p->GetTransform());
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 0);
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(p->GetTransform()->GetChild(0), b->GetTransform());
    EXPECT_EQ(p->GetTransform()->GetChild(1), a->GetTransform());
}
