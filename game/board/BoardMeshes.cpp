/*
 * Builds each board model on its first request, keeps it and hands the same mesh to later callers,
 * so a change to a returned mesh shows on every object using it. Show puts a mesh on an object,
 * with the colour chosen per object.
 */
#include "game/board/BoardMeshes.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/art/FortArt.h"
#include "game/art/PropArt.h"
#include "game/board/BoardLayout.h"

#include <algorithm>

namespace bulwark {

std::shared_ptr<engine::Mesh> BoardMeshes::Fort(int level) {
    // Levels outside 1 to 50 take the nearest end: 0 gives level 1 in entry 0, and 60 gives level
    // 50 in entry 49.
    const int clamped = std::clamp(level, 1, static_cast<int>(forts_.size()));
    auto& slot = forts_[static_cast<std::size_t>(clamped - 1)];
    if (!slot) slot = std::make_shared<engine::Mesh>(art::FortModel(clamped).Combined());
    return slot;
}

std::shared_ptr<engine::Mesh> BoardMeshes::Slot() {
    if (!slot_) slot_ = std::make_shared<engine::Mesh>(art::SlotModel());
    return slot_;
}

std::shared_ptr<engine::Mesh> BoardMeshes::LockedBase() {
    if (!lockedBase_) lockedBase_ = std::make_shared<engine::Mesh>(art::LockedBaseModel());
    return lockedBase_;
}

std::shared_ptr<engine::Mesh> BoardMeshes::Floor() {
    if (!floor_) {
        engine::MeshBuilder b;
        const glm::vec3 size = BoardLayout::kFloorSize;
        // The plane has no thickness, so only x and z of the size count: 120 by 160 units.
        b.Add(engine::PlaneShape{.size = {size.x, size.z}}, glm::mat4(1.0f), glm::vec4(0.36f, 0.52f, 0.3f, 1.0f));
        floor_ = std::make_shared<engine::Mesh>(b.Build());
    }
    return floor_;
}

std::shared_ptr<engine::Mesh> BoardMeshes::Ring() {
    if (!ring_) {
        engine::MeshBuilder b;
        b.Add(engine::TorusShape{.radius = 1.7f, .tube = 0.12f, .segments = 24, .sides = 6});
        ring_ = std::make_shared<engine::Mesh>(b.Build());
    }
    return ring_;
}

void BoardMeshes::Show(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color) {
    go.AddComponent<engine::MeshFilter>(std::move(mesh));
    go.AddComponent<engine::MeshRenderer>(engine::Material::Lit(color));
}

}  // namespace bulwark
