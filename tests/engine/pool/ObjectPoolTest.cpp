/*
 * Checks the life of pooled objects: built ahead and asleep, woken at a spawn pose, put back to
 * sleep on despawn and handed out again. The fixture registers a "Coin" pool whose objects carry a
 * Recorder, which writes their callbacks to the log, and a PoseProbe, which notes where they
 * stood. The tests compare that log with the pool's counts of waiting, active and total objects.
 * Later cases cover double despawns, destroyed members, objects of no pool and a scene reload.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "tests/common/EngineFixture.h"

using engine::GameObject;
using engine::Handle;
using testutil::Recorder;

namespace {

/// Remembers where its object stood when it woke and when it was last enabled.
class PoseProbe : public engine::Behaviour {
public:
    // Starts at a position no test spawns at, so a callback that never ran cannot pass for a right
    // one.
    glm::vec3 atAwake{-1.0f};
    glm::vec3 atEnable{-1.0f};
    bool spawnedAtEnable = false;
    // Runs once in an object's life, so this keeps the first spawn pose, while atEnable is
    // overwritten at each spawn.
    void Awake() override { atAwake = GetTransform()->GetPosition(); }
    void OnEnable() override {
        atEnable = GetTransform()->GetPosition();
        // Asked from inside OnEnable, so the pool has to count the object as spawned before it
        // activates it.
        spawnedAtEnable = engine::Engine::Current()->Get<engine::ObjectPool>().IsSpawned(GetGameObject());
    }
};

class ObjectPoolTest : public testutil::EngineTest {
protected:
    // Runs before each test body, so two coins already wait when a test starts. The factory
    // captures this to reach the log.
    ObjectPoolTest() {
        pool().Register(
            "Coin",
            [this](engine::Scene& s) {
                GameObject* go = s.CreateGameObject("Coin");
                go->AddComponent<Recorder>(&log, "Coin");
                go->AddComponent<PoseProbe>();
                s.CreateGameObject("Shine", go->GetTransform());
                return go;
            },
            2);
    }
    engine::ObjectPool& pool() { return engine.Get<engine::ObjectPool>(); }
    GameObject* Spawn(glm::vec3 at = glm::vec3(0.0f), engine::Transform* parent = nullptr) {
        // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
        return pool().Spawn("Coin", at, glm::quat(1, 0, 0, 0), parent);
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

}  // namespace

TEST_F(ObjectPoolTest, ObjectsWaitAsleepAndWakeAtTheirSpawnPose) {
    EXPECT_TRUE(pool().HasPool("Coin"));
    EXPECT_FALSE(pool().HasPool("Tombstone"));
    EXPECT_EQ(pool().GetWaitingCount("Coin"), 2);
    EXPECT_TRUE(log.empty());  // waiting objects have not woken

    auto* parent = scene().CreateGameObject("Board")->GetTransform();
    // The parent is moved to show that a spawn pose is in world space: the coin has to stand at
    // (1, 2, 3), not at (101, 2, 3).
    parent->SetPosition({100, 0, 0});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    GameObject* coin = pool().Spawn("Coin", {1, 2, 3}, turned, parent);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetName(), "Coin");
    EXPECT_EQ(coin->GetTransform()->GetParent(), parent);
    EXPECT_NEAR(glm::distance(coin->GetTransform()->GetPosition(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(coin->GetTransform()->GetRotation(), turned)), 1.0f, 1e-5f);
    EXPECT_TRUE(coin->IsActiveInHierarchy());
    auto* probe = coin->GetComponent<PoseProbe>();
    EXPECT_NEAR(glm::distance(probe->atAwake, glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_TRUE(probe->spawnedAtEnable);
    // No Start yet, as no frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"Coin.Awake", "Coin.OnEnable"}));
    EXPECT_EQ(pool().GetActive("Coin"), (std::vector<GameObject*>{coin}));
}

TEST_F(ObjectPoolTest, DespawnedObjectIsReusedAndHearsDisableAndEnable) {
    GameObject* coin = Spawn({1, 0, 0});
    const engine::ObjectId id = coin->GetId();
    Frames(1);
    pool().Despawn(coin);
    EXPECT_FALSE(coin->IsActiveSelf());
    // A despawned object is moved under an object named after its pool, away from any parent it
    // was given.
    EXPECT_EQ(coin->GetTransform()->GetParent()->GetGameObject()->GetName(), "Pool:Coin");
    EXPECT_TRUE(pool().GetActive("Coin").empty());

    GameObject* again = Spawn({5, 0, 0});
    EXPECT_EQ(again, coin);  // the one given back last comes first
    EXPECT_EQ(again->GetId(), id);
    // Spawning without a parent takes the object out of that holder and makes it a root again.
    EXPECT_EQ(again->GetTransform()->GetParent(), nullptr);
    EXPECT_NEAR(again->GetComponent<PoseProbe>()->atEnable.x, 5.0f, 1e-5f);
    Frames(1);
    // Reuse does not repeat Awake or Start. Whatever has to be reset for each spawn belongs in
    // OnEnable.
    EXPECT_EQ(Count("Coin.Awake"), 1);
    EXPECT_EQ(Count("Coin.Start"), 1);
    EXPECT_EQ(Count("Coin.OnEnable"), 2);
    EXPECT_EQ(Count("Coin.OnDisable"), 1);
    // The size counts waiting and spawned objects together; it is still 2, so the second spawn
    // built nothing new.
    EXPECT_EQ(pool().GetSize("Coin"), 2);
}

TEST_F(ObjectPoolTest, EmptyPoolGrowsAndEveryObjectComesBack) {
    std::vector<GameObject*> coins;
    // Two coins come from the waiting ones, the other three are built on demand.
    for (int i = 0; i < 5; ++i) coins.push_back(Spawn());
    for (std::size_t i = 0; i < coins.size(); ++i)
        for (std::size_t j = i + 1; j < coins.size(); ++j) EXPECT_NE(coins[i], coins[j]);
    EXPECT_EQ(pool().GetSize("Coin"), 5);
    EXPECT_EQ(pool().GetWaitingCount("Coin"), 0);
    EXPECT_EQ(pool().GetActive("Coin").size(), 5u);
    pool().DespawnAll("Coin");
    EXPECT_EQ(pool().GetWaitingCount("Coin"), 5);
    for (GameObject* c : coins) EXPECT_FALSE(c->IsActiveSelf());
    EXPECT_EQ(Count("Coin.OnDisable"), 5);
}

TEST_F(ObjectPoolTest, SecondDespawnIsHarmlessAndNeverHandsOneObjectOutTwice) {
    GameObject* coin = Spawn();
    pool().Despawn(coin);
    // If this put the coin on the waiting list again, the count would be 3 and two later spawns
    // would share one object.
    pool().Despawn(coin);
    EXPECT_EQ(Count("Coin.OnDisable"), 1);
    EXPECT_EQ(pool().GetWaitingCount("Coin"), 2);
    GameObject* a = Spawn();
    GameObject* b = Spawn();
    // Both waiting coins are taken by now, so this one is new and brings the size to 3.
    GameObject* c = Spawn();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_EQ(pool().GetSize("Coin"), 3);
}

TEST_F(ObjectPoolTest, IsSpawnedMeansAliveActiveAndOutOfThePool) {
    GameObject* coin = Spawn();
    Handle<GameObject> h(coin);
    EXPECT_TRUE(pool().IsSpawned(h));
    // IsPooled tells that an object belongs to a pool, whether it is out or waiting; IsSpawned
    // tells whether it is in use.
    EXPECT_TRUE(pool().IsPooled(h));
    pool().Despawn(coin);
    EXPECT_FALSE(pool().IsSpawned(h));
    EXPECT_TRUE(pool().IsPooled(h));

    GameObject* plain = scene().CreateGameObject("Plain");
    EXPECT_TRUE(pool().IsSpawned(plain));  // not pooled, alive and active
    EXPECT_FALSE(pool().IsPooled(plain));
    plain->SetActive(false);
    EXPECT_FALSE(pool().IsSpawned(plain));

    // The coin given back above is handed out again here, so one of the two members is about to be
    // destroyed.
    GameObject* doomed = Spawn();
    Handle<GameObject> d(doomed);
    engine.Destroy(doomed);
    EXPECT_FALSE(pool().IsSpawned(d));  // as soon as the destroy is asked
    Frames(1);
    EXPECT_FALSE(pool().IsSpawned(d));
    EXPECT_EQ(pool().GetActive("Coin").size(), 0u);
    pool().Despawn(Spawn());  // a destroyed member leaves the pool working, one smaller
    // 2 - 1 = 1: the spawn above took the remaining waiting coin and built no replacement.
    EXPECT_EQ(pool().GetSize("Coin"), 1);
}

TEST_F(ObjectPoolTest, DespawningAnObjectOfNoPoolLogsAndDestroysIt) {
    GameObject* stray = scene().CreateGameObject("Stray");
    Handle<GameObject> h(stray);
    std::vector<std::string> lines;
    // Has to be removed before the test ends, since the sink refers to the local vector.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    pool().Despawn(stray);
    // An unknown pool gives nullptr and a log line, so callers have to check the result.
    EXPECT_EQ(pool().Spawn("Nothing", glm::vec3(0.0f)), nullptr);
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Stray"), std::string::npos);
    EXPECT_NE(lines[1].find("Nothing"), std::string::npos);
    Frames(1);
    // The stray is destroyed by the frame, not inside Despawn; the handle then reads as empty.
    EXPECT_FALSE(h);
}

TEST_F(ObjectPoolTest, TemplatePoolsKeepTheTemplateNameAndLiveWithTheirScene) {
    engine.GetTemplates().Register("Effects/Hit", [](engine::Scene& s) { return s.CreateGameObject("Hit"); });
    // The second argument names a template instead of a factory, so the pool's name and the
    // object's name may differ.
    pool().Register("HitEffect", "Effects/Hit", 1);
    GameObject* hit = pool().Spawn("HitEffect", {0, 1, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetName(), "Hit");
    // A handle and not a pointer, so that it can be tested after the reload has destroyed the
    // object.
    Handle<GameObject> old(hit);

    // A reload takes every object of the scene; the pool refills in the new one.
    engine.GetScenes().ReloadActiveScene();
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(pool().HasPool("HitEffect"));
    // The registration outlives the scene, but the one object built ahead is not built again; the
    // next spawn makes it.
    EXPECT_EQ(pool().GetSize("HitEffect"), 0);
    GameObject* fresh = pool().Spawn("HitEffect", {0, 2, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetScene(), &scene());
    pool().Despawn(fresh);
    // The refilled pool reuses its object again instead of building another.
    EXPECT_EQ(pool().Spawn("HitEffect", glm::vec3(0.0f)), fresh);
}
