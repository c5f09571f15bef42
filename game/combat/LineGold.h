#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace bulwark {

/// The golden streaks of broken bricks: each is a pooled "Line" whose trail draws its path,
/// running in quick straight legs (linear tweens of one coordinate, game time) from the
/// brick to the field border, where it ends with a short glow and goes back to its pool 1 s
/// later. Several run at once; `StopLine` freezes them where they are.
class LineGold : public engine::Behaviour {
public:
    static constexpr const char* kPool = "Line";

    /// The scene's streak launcher; null outside the main scene (brick breaks test it).
    [[nodiscard]] static LineGold* Instance();

    engine::Handle<engine::GameObject> lineParent;              ///< parent of every streak
    std::vector<engine::Handle<engine::GameObject>> boundary;   ///< two corner markers of the border
    std::string goldShadow;                                     ///< template of the glow at the end
    float top = 0.0f;    ///< z of boundary 0
    float down = 0.0f;   ///< z of boundary 1
    float left = 0.0f;   ///< x of boundary 1
    float right = 0.0f;  ///< x of boundary 0

    void Awake() override;

    /// Launches one streak from `trans` (at the border's height).
    void GenerateLine(engine::Transform* trans);
    /// Kills the tweens of every active streak: they stop where they are and are not put away.
    void StopLine();
    /// The first leg from `initPos`, and what follows it.
    void MoveLine(const glm::vec3& initPos, engine::Transform* trans);
    /// The glow at the end of a streak.
    void GenerateShadow();
    /// Puts `go` back into its pool 1 s (game time) later, with its trail cleared.
    void DestroyGO(engine::GameObject* go);

private:
    void UpperRun(const glm::vec3& initPos, engine::Transform* trans);
    void End(const engine::Handle<engine::GameObject>& streak);
    engine::Routine ReturnLater(engine::Handle<engine::GameObject> go);
    [[nodiscard]] float Between(float a, float b) const;
    [[nodiscard]] float Height() const;
};

}  // namespace bulwark
