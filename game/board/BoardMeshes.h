#pragma once
#include "engine/core/Subsystem.h"
#include "engine/render/Mesh.h"

#include <array>
#include <memory>

namespace engine {
class GameObject;
}

namespace bulwark {

/// The board's models, built from the art kit on first use and shared by every copy (one per
/// engine, so a fresh engine builds its own).
struct BoardMeshes : engine::Subsystem {
    static constexpr int frameRank = engine::subsystem_rank::game + 300;
    /// The fort model of `level` (base and turret at rest in one mesh).
    [[nodiscard]] std::shared_ptr<engine::Mesh> Fort(int level);
    [[nodiscard]] std::shared_ptr<engine::Mesh> Slot();
    [[nodiscard]] std::shared_ptr<engine::Mesh> LockedBase();
    [[nodiscard]] std::shared_ptr<engine::Mesh> Floor();
    /// A thin ring for the same-level highlight and the speed-up glow.
    [[nodiscard]] std::shared_ptr<engine::Mesh> Ring();

    /// Draws `mesh` on `go` with a lit material of `color` (white keeps the vertex colours).
    static void Show(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                     const glm::vec4& color = glm::vec4(1.0f));

private:
    std::array<std::shared_ptr<engine::Mesh>, 50> forts_;
    std::shared_ptr<engine::Mesh> slot_, lockedBase_, floor_, ring_;
};

}  // namespace bulwark
