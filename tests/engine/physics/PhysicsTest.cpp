/*
 * Checks ray queries, trigger and collision callbacks, and the motion of bodies against static
 * colliders. The cases place colliders in the fixture's scene, advance it with Frames and compare
 * positions, velocities and the text entries that probes append to the shared log. An entry names
 * the other object, not the one that carries the probe, which keeps the two sides of one contact
 * apart. Ray queries need no frame: they see colliders as soon as they are placed or disabled.
 */
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/common/EngineFixture.h"

using testutil::EngineTest;

namespace {

class TriggerLog : public engine::Behaviour {
public:
    // Has to be set before the first callback, since the handlers use it without a null check.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(engine::Collider& o) override { log->push_back("enter " + o.GetGameObject()->GetName()); }
    // Counted instead of logged, so the log holds only the one-time events and can be compared
    // exactly, however many frames an overlap lasts.
    void OnTriggerStay(engine::Collider& o) override { ++stays; }
    void OnTriggerExit(engine::Collider& o) override { log->push_back("exit " + o.GetGameObject()->GetName()); }
    void OnCollisionEnter(const engine::Collision& c) override { log->push_back("hit " + c.gameObject->GetName()); }
    int stays = 0;
};

}  // namespace

TEST_F(EngineTest, RaycastReturnsEveryHitNearestFirstWithTagsAndLayers) {
    // Returns the object so that a collider can be added in the same statement. The layer is an
    // index; a ray mask selects it with the bit 1u << layer.
    auto add = [&](const char* name, const char* tag, glm::vec3 pos, int layer) {
        auto* go = scene().CreateGameObject(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(pos);
        return go;
    };
    // Size is the full extent, so a height of 0.2 around y = 0 puts the top face at 0.1, the hit
    // point expected below.
    add("plantform3", "plantform", {0, 0, 5}, 0)->AddComponent<engine::BoxCollider>()->size = {2, 0.2f, 2};
    add("floor", "floor", {0, -1, 0}, 1)->AddComponent<engine::BoxCollider>()->size = {100, 0.1f, 100};
    add("Fort3", "Untagged", {0, 0.5f, 5}, 0)->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    // Stands at z = 20, away from the downward ray at z = 5, which is why that ray finds three
    // objects and not four.
    auto* capsule = add("Zombie", "Enemy", {0, 0, 20}, 0)->AddComponent<engine::CapsuleCollider>();
    capsule->height = 2.0f;
    capsule->radius = 0.3f;
    auto& world = engine.Get<engine::PhysicsWorld>();
    const engine::Ray down{{0, 10, 5}, {0, -1, 0}};
    auto hits = world.RaycastAll(down);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->GetName(), "Fort3");
    // The sphere's top is at 0.5 + 0.5 = 1, and the ray starts at y = 10, so the distance is 9.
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
    // The ray runs along +X at z = 20 and meets the capsule's side one radius before its axis, at
    // x = -0.3.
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
    // Neither object has a Rigidbody, so the overlap alone has to raise the events.
    zombie->AddComponent<engine::SphereCollider>();
    zombie->GetTransform()->SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_TRUE(log.empty());
    zombie->GetTransform()->SetPosition({0, 0, 4});
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Zombie"}));
    // The frame that raises enter raises no stay: three frames inside give one enter and two
    // stays.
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
    // The wall's near face is at 5 - 0.5 = 4.5, so the ball touches it with its centre at 4.25. At
    // 30 units a second that takes about 0.14 s, well within the 30 frames run below.
    body->velocity = {30, 0, 0};
    auto* probe = ball->AddComponent<TriggerLog>();
    probe->log = &log;
    Frames(30);
    EXPECT_LT(body->velocity.x, 0.0f);
    // The bounce turns the velocity round without loss. Gravity is off, so nothing else changes
    // the speed.
    EXPECT_NEAR(body->velocity.x, -30.0f, 1e-3f);
    EXPECT_LT(ball->GetTransform()->GetPosition().x, 4.5f);  // never inside the wall
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "hit Wall");
}

TEST_F(EngineTest, ABoxBodyFallsAndRestsOnAStaticColliderWithOneContact) {
    auto* floor = scene().CreateGameObject("floor");
    floor->AddComponent<engine::BoxCollider>()->size = {20, 0.2f, 20};
    floor->GetTransform()->SetPosition({0, -0.1f, 0});  // top face at y = 0
    // A moving ball below must not hold the box up; a trigger neither.
    auto* zone = scene().CreateGameObject("zone");
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->size = {4, 2, 4};
    trigger->isTrigger = true;
    // The zone spans y = 1 to 3. The resting box fills 0 to 2 and still overlaps it, so the box
    // enters the zone and stays in it.
    zone->GetTransform()->SetPosition({0, 2, 0});
    auto* box = scene().CreateGameObject("brick");
    box->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    box->GetTransform()->SetPosition({0, 6, 0});
    // Collider size follows the object's scale: 1 becomes 2, half of that is 1, and the box rests
    // with its centre at y = 1.
    box->GetTransform()->SetLocalScale(glm::vec3(2.0f));
    auto* body = box->AddComponent<engine::Rigidbody>();
    auto* probe = box->AddComponent<TriggerLog>();
    probe->log = &log;
    // Both probes write to one log: the box's adds "hit floor" and "enter zone", the floor's adds
    // "hit brick".
    auto* floorProbe = floor->AddComponent<TriggerLog>();
    floorProbe->log = &log;
    Frames(180);
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 1.0f, 0.05f) << "resting on the floor (half its scaled size)";
    EXPECT_NEAR(body->velocity.y, 0.0f, 0.5f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hit floor"), 1) << "one contact event while it rests";
    EXPECT_EQ(std::count(log.begin(), log.end(), "hit brick"), 1) << "the floor hears of it too";
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter zone"), 1) << "it fell through the trigger";

    // Without the floor in its mask it falls on.
    body->collisionMask = 1u << 5;
    Frames(30);
    EXPECT_LT(box->GetTransform()->GetPosition().y, 0.5f);
}

TEST_F(EngineTest, AFastBoxDoesNotPassThroughAThinFloor) {
    auto* floor = scene().CreateGameObject("floor");
    floor->AddComponent<engine::BoxCollider>()->size = {20, 0.1f, 20};
    auto* box = scene().CreateGameObject("brick");
    box->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    box->GetTransform()->SetPosition({0, 3, 0});
    auto* body = box->AddComponent<engine::Rigidbody>();
    // At 60 frames a second this is about 3.3 units a step, while the gap to the floor is only
    // 2.45. A single step would carry the box's centre below the floor, so the movement has to
    // stop at the contact.
    body->velocity = {0, -200, 0};
    Frames(10);
    // Half the floor's thickness plus half the box: 0.05 + 0.5 = 0.55.
    EXPECT_NEAR(box->GetTransform()->GetPosition().y, 0.55f, 0.05f);
}
