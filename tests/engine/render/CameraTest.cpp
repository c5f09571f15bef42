#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/common/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using testutil::EngineTest;

namespace {
bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
}  // namespace

TEST_F(EngineTest, CameraProjectsAndUnprojectsScreenPoints) {
    auto* go = scene().CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    go->GetTransform()->SetPosition({0, 20, -12});
    go->GetTransform()->LookAt({0, 0, 12});
    ASSERT_EQ(engine::Camera::Main(), cam);

    // The point straight ahead lands in the middle of the 540x960 screen.
    const glm::vec3 ahead = go->GetTransform()->GetPosition() + go->GetTransform()->GetForward() * 10.0f;
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(ahead), {270, 480, 10}));
    // +X is to the right on screen, +Y up is up (smaller y).
    EXPECT_GT(cam->WorldToScreenPoint(ahead + glm::vec3(1, 0, 0)).x, 270.0f);
    EXPECT_LT(cam->WorldToScreenPoint(ahead + glm::vec3(0, 1, 0)).y, 480.0f);

    for (glm::vec3 p : {glm::vec3(1, 2, 10), glm::vec3(-4, 0, -1), glm::vec3(3, 0, 30)}) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(s), p, 1e-2f));
        const engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
        const float d = glm::length(p - ray.origin);
        EXPECT_TRUE(Near(ray.GetPoint(d), p, 1e-2f));
    }

    // A viewport in the lower half maps its centre to the lower half's centre.
    cam->viewport = {0.0f, 0.0f, 1.0f, 0.5f};
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(ahead), {270, 720, 10}));
    go->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}
