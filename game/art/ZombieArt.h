#pragma once
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Procedural zombies: blocky humanoids that face +z (the way they walk), feet on y = 0, in world
// units (a normal zombie is about 6 tall, an elite about 13, the boss about 16). Each limb is a
// separate mesh whose origin is its joint, so an animator can swing it.

namespace bulwark::art {

/// The enemy looks. The first seven are the normal kinds in their order of appearance.
enum class ZombieKind { Walker, Runner, Brute, Conehead, Buckethead, Miner, Armored, Elite, Boss };

/// Number of normal kinds (Walker to Armored).
inline constexpr int kNormalZombieKinds = 7;
/// Number of kinds in all.
inline constexpr int kZombieKinds = 9;

/// The normal kind at `index` 0..6 of the wave order (others are clamped with a warning).
[[nodiscard]] ZombieKind NormalZombieKind(int index);

/// A zombie model in parts. The body is in model space (origin between the feet on the ground);
/// every other part is in its own joint space, hanging down (limbs) or standing up (head) from
/// the joint, and is placed at its pivot, given in model space.
struct ZombieParts {
    engine::Mesh body;  // hips, torso and neck
    engine::Mesh head;  // with hat, horns or crown
    engine::Mesh armL, armR, legL, legR;  // the zombie's own left (-x) and right (+x), facing +z left-handed
    glm::vec3 headPivot{0.0f}, shoulderL{0.0f}, shoulderR{0.0f}, hipL{0.0f}, hipR{0.0f};
    float armPitch = 0.0f;        // radians about +X that raise the arms into the reaching rest pose
    float height = 0.0f;          // top of the model
    glm::vec3 aimPoint{0.0f};     // where shots aim: mid height of the body
    glm::vec4 skinColor{1.0f};
    ZombieKind kind = ZombieKind::Walker;

    /// All parts in the rest pose in one mesh (model space), for a single draw.
    [[nodiscard]] engine::Mesh Combined() const;
};

/// The model of `kind`.
[[nodiscard]] ZombieParts ZombieModel(ZombieKind kind);

}  // namespace bulwark::art
