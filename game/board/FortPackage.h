#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace bulwark {

/// A small crate standing on a board slot (its slot's occupant). It opens into a fort of
/// level `fortIndex` on slot `index` when pressed, or by itself 8 s of game time after it
/// became active; it opens once. Nothing in the game places one yet.
class FortPackage : public engine::Behaviour {
public:
    static constexpr float kOpenSeconds = 8.0f;  ///< game time before it opens by itself

    int fortIndex = 1;  ///< the level of the fort inside
    int index = 0;      ///< the slot it stands on

    void OnEnable() override;
    void OnPointerDown(const engine::PointerEvent&) override;

    /// Removes the crate and puts its fort on its slot, with the opening burst and sound.
    void Open();

private:
    engine::Routine OpenLater();
    bool opened_ = false;
};

}  // namespace bulwark
