#pragma once
// The peak-field workload on the engine's own objects: every zombie, fort and bullet is a
// scene object with a behaviour; bullets come from the object pool; targets are handles;
// health bars are placed on the canvas through the camera. Update order is the engine's
// (zombies, then forts, then bullets in the order they were fired), which is exactly the
// workload's phase order, so nothing here orders the work by hand.
#include "bench/lib/PeakFieldFlat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <chrono>
#include <vector>

namespace peakfield {

class Field;

class Zombie : public engine::Behaviour {
public:
    float hp = 100.0f;
    int generation = 0;
    engine::RectTransform* bar = nullptr;  // the health bar on the canvas, same lifetime
    engine::Canvas* canvas = nullptr;
    engine::Camera* camera = nullptr;
    void Update() override {
        engine::Transform* t = GetTransform();
        glm::vec3 p = t->GetLocalPosition();
        if (p.z > 0.0f) {
            p.z = std::max(p.z - 1.5f * engine::Time::DeltaTime(), 0.0f);
            t->SetLocalPosition(p);
        }
        const glm::vec3 s = camera->WorldToScreenPoint({p.x, 2.0f, p.z});
        bar->SetAnchoredPosition(canvas->ScreenToCanvasPoint({s.x, s.y}));
    }
};

class Bullet;

/// The field: owns the random generator, the totals and the list of zombies.
class Field : public engine::Behaviour {
public:
    Lcg rng;
    long kills = 0;
    double gold = 0.0;
    std::vector<engine::Handle<Zombie>> zombies;
    engine::ObjectPool* pool = nullptr;
    engine::Transform* bulletRoot = nullptr;
    int bulletsAlive = 0;
    std::chrono::steady_clock::time_point logicStart;
    void Update() override { logicStart = std::chrono::steady_clock::now(); }

    void Kill(Zombie& z) {
        ++kills;
        gold += 2.13;
        z.hp = 100.0f;
        ++z.generation;
        z.GetTransform()->SetLocalPosition({rng.SpawnX(), 0.0f, 40.0f});
    }
    void Fire(const glm::vec3& from, Zombie& target);
    void Despawn(engine::GameObject* bullet) {
        pool->Despawn(bullet);
        --bulletsAlive;
    }
};

class Bullet : public engine::Behaviour {
public:
    engine::Handle<Zombie> target;
    int generation = 0;
    float age = 0.0f;
    Field* field = nullptr;
    void Update() override {
        Zombie* z = target.Get();
        if (!z || z->generation != generation) return field->Despawn(GetGameObject());
        const float dt = engine::Time::DeltaTime();
        age += dt;
        if (age >= 2.0f) return field->Despawn(GetGameObject());
        engine::Transform* t = GetTransform();
        const glm::vec3 zp = z->GetTransform()->GetLocalPosition();
        const glm::vec3 goal(zp.x, 0.0f, zp.z);
        glm::vec3 p = t->GetLocalPosition();
        const glm::vec3 to = goal - p;
        const float dist = glm::length(to);
        const float step = 40.0f * dt;
        p = dist <= step ? goal : p + to / dist * step;
        t->SetLocalPosition(p);
        if (glm::length(goal - p) <= 0.3f) {
            z->hp -= 10.0f;
            if (z->hp <= 0.0f) field->Kill(*z);
            field->Despawn(GetGameObject());
        }
    }
};

inline void Field::Fire(const glm::vec3& from, Zombie& target) {
    // A spawned bullet joins the end of the update order, so it first moves next frame.
    engine::GameObject* go = pool->Spawn("Bullet", from, glm::quat(1, 0, 0, 0), bulletRoot);
    auto* b = go->GetComponent<Bullet>();
    b->target = &target;
    b->generation = target.generation;
    b->age = 0.0f;
    ++bulletsAlive;
}

class Fort : public engine::Behaviour {
public:
    float yaw = 0.0f;
    float cooldown = 0.0f;
    Field* field = nullptr;
    void Update() override {
        const float dt = engine::Time::DeltaTime();
        cooldown -= dt;
        const glm::vec3 fp = GetTransform()->GetLocalPosition();
        Zombie* best = nullptr;
        float bestD = 0.0f;
        for (auto& h : field->zombies) {
            Zombie* z = h.Get();
            if (z->hp <= 0.0f) continue;
            const glm::vec3 zp = z->GetTransform()->GetLocalPosition();
            const float dx = zp.x - fp.x, dz = zp.z - fp.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d <= 30.0f && (!best || d < bestD)) {
                best = z;
                bestD = d;
            }
        }
        if (!best) return;
        const glm::vec3 tp = best->GetTransform()->GetLocalPosition();
        const float maxTurn = 720.0f * kPi / 180.0f * dt;
        yaw = Wrap(yaw + std::clamp(Wrap(std::atan2(tp.x - fp.x, tp.z - fp.z) - yaw), -maxTurn, maxTurn));
        if (cooldown <= 0.0f) {
            field->Fire({fp.x, 1.0f, fp.z}, *best);
            cooldown = 0.1f * 0.5f;
        }
    }
};

/// Marks the end of the behaviour updates (LateUpdate runs after every Update).
class LogicEnd : public engine::Behaviour {
public:
    Field* field = nullptr;
    double lastSeconds = 0.0;
    void LateUpdate() override {
        lastSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - field->logicStart).count();
    }
};

/// Builds the field in `engine`'s active scene; returns the field and the logic marker.
inline std::pair<Field*, LogicEnd*> BuildField(engine::Engine& engine) {
    auto& app = engine.Get<engine::Application>();
    app.screenWidth = 540;
    app.screenHeight = 960;
    engine::Scene& scene = *engine.GetScenes().GetActiveScene();
    auto* camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    camGo->GetTransform()->SetPosition({0, 20, -12});
    camGo->GetTransform()->LookAt({0, 0, 12});
    auto* canvas = scene.CreateGameObject("Canvas")->AddComponent<engine::Canvas>();
    canvas->worldCamera = camera;
    engine::RectTransform& canvasRect = canvas->GetRectTransform();

    auto* field = scene.CreateGameObject("Field")->AddComponent<Field>();
    field->pool = &engine.Get<engine::ObjectPool>();
    field->pool->Register("Bullet", [field](engine::Scene& s) {
        auto* go = s.CreateGameObject("Bullet");
        go->AddComponent<Bullet>()->field = field;
        return go;
    });
    for (int i = 0; i < kZombies; ++i) {
        auto* go = scene.CreateGameObject("Zombie");
        go->GetTransform()->SetLocalPosition({field->rng.SpawnX(), 0.0f, 40.0f});
        auto* z = go->AddComponent<Zombie>();
        z->camera = camera;
        z->canvas = canvas;
        z->bar = &engine::RectTransform::Create("HpSlider", canvasRect);
        field->zombies.emplace_back(z);
    }
    const float rows[3] = {-1, -2, -3}, cols[5] = {-4, -2, 0, 2, 4};
    for (int f = 0; f < kForts; ++f) {
        auto* go = scene.CreateGameObject("Fort");
        go->GetTransform()->SetLocalPosition({cols[f % 5], 0.0f, rows[f / 5]});
        go->AddComponent<Fort>()->field = field;
    }
    field->bulletRoot = scene.CreateGameObject("Bullets")->GetTransform();
    auto* end = scene.CreateGameObject("LogicEnd")->AddComponent<LogicEnd>();
    end->field = field;
    engine.GetClock().SetTimeScale(2.0f);
    return {field, end};
}

}  // namespace peakfield
