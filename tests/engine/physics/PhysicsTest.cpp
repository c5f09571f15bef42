#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

namespace {

class TriggerLog : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(engine::Collider& o) override { log->push_back("enter " + o.GetGameObject()->GetName()); }
    void OnTriggerStay(engine::Collider& o) override { ++stays; }
    void OnTriggerExit(engine::Collider& o) override { log->push_back("exit " + o.GetGameObject()->GetName()); }
    void OnCollisionEnter(const engine::Collision& c) override { log->push_back("hit " + c.gameObject->GetName()); }
    int stays = 0;
};

}  // namespace

TEST_F(EngineTest, RaycastReturnsEveryHitNearestFirstWithTagsAndLayers) {
    auto add = [&](const char* name, const char* tag, glm::vec3 pos, int layer) {
        auto* go = scene().CreateGameObject(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        return go;
    };
    add("plantform3", "plantform", {0, 0, 5}, 0)->AddComponent<engine::BoxCollider>()->size = {2, 0.2f, 2};
    add("floor", "floor", {0, -1, 0}, 1)->AddComponent<engine::BoxCollider>()->size = {100, 0.1f, 100};
    add("Fort3", "Untagged", {0, 0.5f, 5}, 0)->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    auto* capsule = add("Zombie", "Enemy", {0, 0, 20}, 0)->AddComponent<engine::CapsuleCollider>();
    capsule->height = 2.0f;
    capsule->radius = 0.3f;
    auto& world = engine.Get<engine::PhysicsWorld>();
    const engine::Ray down{{0, 10, 5}, {0, -1, 0}};
    auto hits = world.RaycastAll(down);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->GetName(), "Fort3");
    EXPECT_NEAR(hits[0].distance, 9.0f, 1e-3f);
    EXPECT_EQ(hits[1].gameObject->GetTag(), "plantform");
    EXPECT_NEAR(hits[1].point.y, 0.1f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hits[2].gameObject->GetTag(), "floor");
    // Only layer 1.
    auto floorOnly = world.RaycastAll(down, 1e9f, 1u << 1);
    ASSERT_EQ(floorOnly.size(), 1u);
    EXPECT_EQ(floorOnly[0].gameObject->GetName(), "floor");
    // A disabled collider is invisible; a capsule is hit from the side.
    engine.Find("Fort3")->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(world.RaycastAll(down).size(), 2u);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast({{-5, 0.2f, 20}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.gameObject->GetName(), "Zombie");
    EXPECT_NEAR(hit.point.x, -0.3f, 1e-2f);
}

TEST_F(EngineTest, TriggerZoneRaisesEnterStayAndExit) {
    auto* zone = scene().CreateGameObject("AttackZone");
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {10, 4, 10};
    auto* probe = zone->AddComponent<TriggerLog>();
    probe->log = &log;
    auto* zombie = scene().CreateGameObject("Zombie");
    zombie->AddComponent<engine::SphereCollider>();
    zombie->GetTransform()->SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_TRUE(log.empty());
    zombie->GetTransform()->SetPosition({0, 0, 4});
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Zombie"}));
    EXPECT_EQ(probe->stays, 2);
    zombie->GetTransform()->SetPosition({0, 0, -20});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Zombie", "exit Zombie"}));
}

TEST_F(EngineTest, BallReflectsOffAWallAndReportsTheContact) {
    auto* wall = scene().CreateGameObject("Wall");
    wall->AddComponent<engine::BoxCollider>()->size = {1, 10, 10};
    wall->GetTransform()->SetPosition({5, 0, 0});
    auto* ball = scene().CreateGameObject("ball1");
    ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->velocity = {30, 0, 0};
    auto* probe = ball->AddComponent<TriggerLog>();
    probe->log = &log;
    Frames(30);
    EXPECT_LT(body->velocity.x, 0.0f);
    EXPECT_NEAR(body->velocity.x, -30.0f, 1e-3f);
    EXPECT_LT(ball->GetTransform()->GetPosition().x, 4.5f);  // never inside the wall
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "hit Wall");
}
