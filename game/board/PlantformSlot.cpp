/*
 * Reports what stands on one board slot for scripts and tests, reading the board's own arrays
 * through the slot's index.
 */
#include "game/board/PlantformSlot.h"

#include "game/board/Plantform3D.h"

#include <nlohmann/json.hpp>

namespace bulwark {

void PlantformSlot::Describe(nlohmann::json& out) const {
    out["slot"] = index;
    const Plantform3D* board = Plantform3D::Instance();
    // With no board, or an index outside it, only the index is reported.
    if (!board || index < 0 || index >= board->SlotCount()) return;
    out["state"] = board->goState[static_cast<std::size_t>(index)];
    out["level"] = board->SlotLevel(index);
    const engine::GameObject* occupant = board->OccupantOf(index);
    out["occupant"] = occupant ? nlohmann::json(occupant->GetName()) : nlohmann::json(nullptr);
}

}  // namespace bulwark
