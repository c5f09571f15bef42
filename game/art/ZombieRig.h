#pragma once
#include "engine/render/AnimationClip.h"
#include "engine/render/Material.h"
#include "game/art/ZombieArt.h"

namespace engine {
class GameObject;
}

// A zombie model as a small hierarchy an animator can move: the parts of `ZombieParts` as
// objects under one "Model" object, each limb at its joint, and the walk that swings them.

namespace bulwark::art {

/// Object names of a rig, relative to the object the rig is built on.
namespace zombieRig {
inline constexpr const char* model = "Model";  ///< carries the body; bobs as the zombie walks
inline constexpr const char* head = "Model/Head";
inline constexpr const char* armL = "Model/ArmL";
inline constexpr const char* armR = "Model/ArmR";
inline constexpr const char* legL = "Model/LegL";
inline constexpr const char* legR = "Model/LegR";
}  // namespace zombieRig

/// Builds the parts as children of `root` (meshes shared with `parts`' copies, one material
/// for all, arms raised to the rest pose); returns the "Model" object.
engine::GameObject* BuildZombieRig(engine::GameObject& root, const ZombieParts& parts,
                                   const engine::Material& material = engine::Material::Lit(glm::vec4(1.0f)));

/// A looping walk for a rig of `parts` on the object the rig was built on: legs swing
/// `strideDegrees` each way, arms swing less around their rest pose, the head nods and the
/// body bobs twice per cycle. `cycleSeconds` is one left and one right step.
[[nodiscard]] engine::ClipPtr ZombieWalkClip(const ZombieParts& parts, float cycleSeconds = 1.1f, float strideDegrees = 28.0f);

}  // namespace bulwark::art
