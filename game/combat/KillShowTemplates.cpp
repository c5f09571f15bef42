/*
 * Registers two builders that make a tombstone or a coin whenever the templates need one. Each
 * object is a bare root carrying the behaviour, with a child named "look" carrying the mesh, so
 * the visible part can be offset or animated while the root stays where it was placed.
 */
#include "game/combat/KillShowTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Templates.h"
#include "game/art/PropArt.h"
#include "game/combat/CombatArt.h"
#include "game/combat/EnemyDeadCoin.h"
#include "game/combat/Tombstone.h"

#include <memory>

namespace bulwark {

namespace {

using Clip = engine::AnimationClip;
using engine::GameObject;
using engine::Scene;

// The tombstone rises out of the ground, stands a while and sinks back before it hides.
constexpr float kRiseSeconds = 0.5f;
constexpr float kStandSeconds = 1.5f;
constexpr float kSinkSeconds = 0.5f;
// Local height of "look" at both ends of the clip; the stone starts and finishes here.
constexpr float kBelowGround = -2.4f;

// The clip lasts 0.5 + 1.5 + 0.5 = 2.5 s. The stone overshoots to 0.15 at 0.4 s, settles at 0.5 s,
// stands until 2.0 s and is down again at 2.5 s. The tilt of -12 degrees straightens during the
// rise and stays at zero.
engine::ClipPtr OverClip() {
    auto c = std::make_shared<Clip>();
    c->name = "over";
    c->length = kRiseSeconds + kStandSeconds + kSinkSeconds;
    c->wrapMode = engine::WrapMode::ClampForever;
    const float standEnd = kRiseSeconds + kStandSeconds;
    // The track finds its target by name, so this must match the child made in BuildTombstone.
    c->AddTrack("look", Clip::Property::LocalPosition,
                {{0.0f, glm::vec3(0.0f, kBelowGround, 0.0f)},
                 {kRiseSeconds * 0.8f, glm::vec3(0.0f, 0.15f, 0.0f)},
                 {kRiseSeconds, glm::vec3(0.0f)},
                 {standEnd, glm::vec3(0.0f)},
                 {c->length, glm::vec3(0.0f, kBelowGround, 0.0f)}});
    c->AddTrack("look", Clip::Property::LocalEuler,
                {{0.0f, glm::vec3(0.0f, 0.0f, -12.0f)}, {kRiseSeconds, glm::vec3(0.0f)}, {c->length, glm::vec3(0.0f)}});
    // Placed on the last key, so it fires only once the stone has sunk.
    c->AddEvent(c->length, "Hide");
    return c;
}

GameObject* BuildTombstone(Scene& scene, const std::shared_ptr<engine::Mesh>& mesh) {
    GameObject* go = scene.CreateGameObject("Tombstone");
    GameObject* look = scene.CreateGameObject("look", go->GetTransform());
    // Same as the clip's first key, so the stone does not show above ground before the animation
    // starts.
    look->GetTransform()->SetLocalPosition({0.0f, kBelowGround, 0.0f});
    CombatArt::AttachMesh(*look, mesh);
    auto* animator = go->AddComponent<engine::Animator>();
    // Built on the first call and shared by all tombstones, so a change to it would reach every
    // one of them.
    static const engine::ClipPtr over = OverClip();
    animator->AddState("over", over);
    auto* stone = go->AddComponent<Tombstone>();
    stone->animation = animator;
    stone->over = "over";
    return go;
}

GameObject* BuildCoin(Scene& scene, const std::shared_ptr<engine::Mesh>& mesh) {
    GameObject* go = scene.CreateGameObject("Coin");
    GameObject* look = scene.CreateGameObject("look", go->GetTransform());
    look->GetTransform()->SetLocalScale(glm::vec3(1.4f));
    look->GetTransform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
    CombatArt::AttachMesh(*look, mesh);
    go->AddComponent<EnemyDeadCoin>();
    return go;
}

}  // namespace

void RegisterKillShowTemplates(engine::Templates& templates) {
    // The mesh is made once at registration and kept by the lambda; each tombstone built later
    // shares it.
    templates.Register("Tombstone", [mesh = std::make_shared<engine::Mesh>(art::TombstoneModel())](Scene& scene) {
        return BuildTombstone(scene, mesh);
    });
    templates.Register("Coin", [mesh = std::make_shared<engine::Mesh>(art::CoinModel())](Scene& scene) {
        return BuildCoin(scene, mesh);
    });
}

}  // namespace bulwark
