/*
 * Turns the parts of a zombie into a small tree of scene objects and makes the walk clip that
 * moves it. The body becomes the model object and the other parts its children, so moving the
 * model carries the whole figure. Rig and clip are tied together by the zombieRig paths and must
 * be made from the same ZombieParts, since the clip swings the arms around that pose.
 */
#include "game/art/ZombieRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/trigonometric.hpp>

#include <memory>
#include <string>

namespace bulwark::art {

namespace {

// The parent must already be in a scene, because that scene creates the part. The mesh is copied,
// so the rig does not depend on the ZombieParts staying alive.
engine::GameObject* AddPart(engine::GameObject& parent, const char* name, const engine::Mesh& mesh, const glm::vec3& at,
                            const engine::Material& material) {
    engine::GameObject* part = parent.GetScene()->CreateGameObject(name, parent.GetTransform());
    part->GetTransform()->SetLocalPosition(at);
    part->AddComponent<engine::MeshFilter>(std::make_shared<engine::Mesh>(mesh));
    part->AddComponent<engine::MeshRenderer>(material);
    return part;
}

// The last path element: "Model/ArmL" -> "ArmL".
const char* Leaf(const char* path) {
    // The result points into the path, so it lives as long as the path does. In "Model/ArmL" the
    // slash is at 5 and the name starts at 6; a path without a slash is returned whole.
    const std::string_view p(path);
    return path + (p.rfind('/') == std::string_view::npos ? 0 : p.rfind('/') + 1);
}

}  // namespace

engine::GameObject* BuildZombieRig(engine::GameObject& root, const ZombieParts& parts, const engine::Material& material) {
    engine::GameObject* model = AddPart(root, zombieRig::model, parts.body, glm::vec3(0.0f), material);
    AddPart(*model, Leaf(zombieRig::head), parts.head, parts.headPivot, material);
    const glm::vec3 rest(glm::degrees(parts.armPitch), 0.0f, 0.0f);
    AddPart(*model, Leaf(zombieRig::armL), parts.armL, parts.shoulderL, material)->GetTransform()->SetLocalEulerAngles(rest);
    AddPart(*model, Leaf(zombieRig::armR), parts.armR, parts.shoulderR, material)->GetTransform()->SetLocalEulerAngles(rest);
    AddPart(*model, Leaf(zombieRig::legL), parts.legL, parts.hipL, material);
    AddPart(*model, Leaf(zombieRig::legR), parts.legR, parts.hipR, material);
    return model;
}

// Both angles are degrees. A stride of 30 swings the legs from -30 to 30 and a Walker's arms from
// -90 to -70, around their rest pitch of -80.
engine::ClipPtr ZombieWalkClip(const ZombieParts& parts, float cycleSeconds, float strideDegrees) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Walk";
    clip->length = cycleSeconds;
    clip->wrapMode = engine::WrapMode::Loop;
    const float t = cycleSeconds;
    const float arm = glm::degrees(parts.armPitch);
    const float swing = strideDegrees;
    // Legs swing opposite each other; the arms, held out, sway a third as much against the legs.
    auto pitchKeys = [&](float base, float amount) {
        return std::vector<engine::AnimationClip::Key>{{0.0f, {base + amount, 0, 0}},
                                                        {t * 0.25f, {base, 0, 0}},
                                                        {t * 0.5f, {base - amount, 0, 0}},
                                                        {t * 0.75f, {base, 0, 0}},
                                                        {t, {base + amount, 0, 0}}};
    };
    // Opposite signs keep the legs half a cycle apart, and equal first and last keys let the loop
    // restart without a jump.
    clip->AddTrack(zombieRig::legL, engine::AnimationClip::Property::LocalEuler, pitchKeys(0.0f, swing));
    clip->AddTrack(zombieRig::legR, engine::AnimationClip::Property::LocalEuler, pitchKeys(0.0f, -swing));
    clip->AddTrack(zombieRig::armL, engine::AnimationClip::Property::LocalEuler, pitchKeys(arm, -swing / 3.0f));
    clip->AddTrack(zombieRig::armR, engine::AnimationClip::Property::LocalEuler, pitchKeys(arm, swing / 3.0f));
    // The body dips as each foot lands and the head lolls from side to side.
    const float bob = parts.height * 0.025f;
    // Two rises per cycle, one each time the legs pass each other; the body is lowest when they
    // are furthest apart. The keys hold x and z at zero, so travel has to come from the root.
    clip->AddTrack(zombieRig::model, engine::AnimationClip::Property::LocalPosition,
                   {{0.0f, {0, 0, 0}}, {t * 0.25f, {0, bob, 0}}, {t * 0.5f, {0, 0, 0}}, {t * 0.75f, {0, bob, 0}}, {t, {0, 0, 0}}});
    clip->AddTrack(zombieRig::head, engine::AnimationClip::Property::LocalEuler,
                   {{0.0f, {8, 0, -7}}, {t * 0.5f, {8, 0, 7}}, {t, {8, 0, -7}}});
    return clip;
}

}  // namespace bulwark::art
