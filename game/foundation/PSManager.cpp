/*
 * Turns a table of particle looks into spawnable templates and hands pooled effects back after a
 * delay. RegisterTemplates fills the template registry and, when an engine is current, adds the
 * two pools. DestroyGO numbers each request and starts GiveBackLater, which despawns the effect
 * only if that number is still the latest one stored for the object in latest_.
 */
#include "game/foundation/PSManager.h"

#include "engine/core/Engine.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"

#include <glm/vec4.hpp>

namespace bulwark {

namespace {

// The values in which the bursts differ; duration, lifetime and emission rate are fixed in
// RegisterBurst. The rows in RegisterTemplates fill these fields by position, so a reordering here
// must be repeated there.
struct BurstLook {
    glm::vec4 color;
    int count;
    float speedMin, speedMax;
    float sizeMin, sizeMax;
    float coneAngle;
    float gravity;
};

void RegisterBurst(engine::Templates& templates, const std::string& path, const char* name, const BurstLook& look) {
    // The factory can run after RegisterBurst has returned, so it holds its own copy of `look`.
    // `name` is copied as a bare pointer and must outlive the factory, as string literals do.
    templates.Register(path, [name, look](engine::Scene& scene) {
        engine::GameObject* go = scene.CreateGameObject(name);
        auto* burst = go->AddComponent<engine::ParticleSystem>();
        burst->duration = 0.6f;
        // A rate of zero leaves the single burst at time 0 as the source of all `count` particles.
        burst->rateOverTime = 0.0f;
        burst->bursts = {{0.0f, look.count}};
        burst->startLifetime = {0.4f, 0.8f};
        burst->startSpeed = {look.speedMin, look.speedMax};
        burst->startSize = {look.sizeMin, look.sizeMax};
        burst->startColor = look.color;
        burst->gravity = {0.0f, look.gravity, 0.0f};
        burst->coneAngle = look.coneAngle;
        return go;
    });
}

// Puts the generation in the high 32 bits and the index in the low ones: generation 3 with index 5
// gives 0x300000005. The cast comes before the shift so that the result has room for both.
std::uint64_t Key(const engine::GameObject& go) {
    const engine::ObjectId id = go.GetId();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

}  // namespace

PSManager* PSManager::Instance() {
    auto* e = engine::Engine::Current();
    return e ? e->GetInstance<PSManager>() : nullptr;
}

void PSManager::Awake() { engine::Engine::Current()->RegisterInstance(this); }

void PSManager::RegisterTemplates(engine::Templates& templates) {
    // The paths every holder starts with (its fields may be pointed elsewhere later).
    struct {
        std::string LevelUp = "Effects/LevelUp", AtkPS = "AtkPS", DestroyPS = "DestroyPS",
                    AtkPS_Star = "Effects/AtkPS_Star", DestroyPS_Star = "Effects/DestroyPS_Star",
                    PackageOpen = "Effects/PackageOpen", LevelPass = "Effects/LevelPass",
                    SpeedUpAnima = "Effects/SpeedUpAnima", AutoAnima = "Effects/AutoAnima",
                    challengeBtn = "Effects/challengeBtn", battleBtn = "Effects/battleBtn",
                    Challengelv = "Effects/Challengelv";
    } const defaults;
    RegisterBurst(templates, defaults.LevelUp, "LevelUp", {{1.0f, 0.85f, 0.3f, 1.0f}, 24, 3.0f, 6.0f, 0.3f, 0.6f, 40.0f, -4.0f});
    RegisterBurst(templates, defaults.AtkPS, "AtkPS", {{1.0f, 0.95f, 0.7f, 1.0f}, 8, 2.0f, 4.0f, 0.15f, 0.3f, 70.0f, -6.0f});
    RegisterBurst(templates, defaults.DestroyPS, "DestroyPS", {{0.85f, 0.75f, 0.6f, 1.0f}, 20, 3.0f, 7.0f, 0.3f, 0.7f, 80.0f, -9.0f});
    RegisterBurst(templates, defaults.AtkPS_Star, "AtkPS_Star", {{1.0f, 0.9f, 0.3f, 1.0f}, 10, 2.0f, 4.0f, 0.2f, 0.35f, 70.0f, -6.0f});
    RegisterBurst(templates, defaults.DestroyPS_Star, "DestroyPS_Star", {{1.0f, 0.85f, 0.2f, 1.0f}, 28, 3.0f, 8.0f, 0.3f, 0.8f, 80.0f, -7.0f});
    RegisterBurst(templates, defaults.PackageOpen, "PackageOpen", {{0.95f, 0.7f, 0.35f, 1.0f}, 26, 3.0f, 6.5f, 0.3f, 0.6f, 35.0f, -5.0f});
    RegisterBurst(templates, defaults.LevelPass, "LevelPass", {{0.5f, 1.0f, 0.5f, 1.0f}, 30, 3.0f, 7.0f, 0.3f, 0.7f, 50.0f, -5.0f});
    RegisterBurst(templates, defaults.SpeedUpAnima, "SpeedUpAnima", {{0.4f, 0.85f, 1.0f, 1.0f}, 24, 3.0f, 6.0f, 0.25f, 0.5f, 45.0f, -3.0f});
    RegisterBurst(templates, defaults.AutoAnima, "AutoAnima", {{0.6f, 1.0f, 0.7f, 1.0f}, 24, 3.0f, 6.0f, 0.25f, 0.5f, 45.0f, -3.0f});
    RegisterBurst(templates, defaults.challengeBtn, "challengeBtn", {{1.0f, 0.6f, 0.3f, 1.0f}, 14, 1.0f, 2.5f, 0.2f, 0.4f, 90.0f, 0.0f});
    RegisterBurst(templates, defaults.battleBtn, "battleBtn", {{1.0f, 0.4f, 0.4f, 1.0f}, 14, 1.0f, 2.5f, 0.2f, 0.4f, 90.0f, 0.0f});
    RegisterBurst(templates, defaults.Challengelv, "Challengelv", {{1.0f, 0.85f, 0.4f, 1.0f}, 12, 0.5f, 1.5f, 0.3f, 0.5f, 20.0f, 0.0f});
    if (auto* e = engine::Engine::Current()) {
        auto& pools = e->Get<engine::ObjectPool>();
        // Each pool's name is also the path of its template. The HasPool test lets this run again
        // without registering a pool twice.
        for (const std::string& pool : {defaults.AtkPS, defaults.DestroyPS})
            if (!pools.HasPool(pool)) pools.Register(pool, pool);
    }
}

void PSManager::DestroyGO(engine::GameObject* go) {
    if (!go) return;
    const std::uint64_t request = ++requests_;
    // Overwriting the entry is what cancels an earlier wait. With calls at 0 s (request 1) and 1.5
    // s (request 2), the first routine wakes at 2 s, finds 2 and stops; the second despawns the
    // effect at 3.5 s.
    latest_[Key(*go)] = request;
    StartRoutine(GiveBackLater(engine::Handle<engine::GameObject>(go), request));
}

engine::Routine PSManager::GiveBackLater(engine::Handle<engine::GameObject> go, std::uint64_t request) {
    co_await engine::WaitSeconds{kGiveBackSeconds};
    engine::GameObject* effect = go.Get();
    if (!effect) co_return;
    const auto it = latest_.find(Key(*effect));
    if (it == latest_.end() || it->second != request) co_return;  // a later use of the same effect holds it
    // The request is used up even if the effect turns out to be inactive below and is not
    // despawned.
    latest_.erase(it);
    if (!effect->IsActiveInHierarchy()) co_return;
    auto* e = engine::Engine::Current();
    if (e) e->Get<engine::ObjectPool>().Despawn(effect);
}

}  // namespace bulwark
