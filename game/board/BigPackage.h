#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

/// A big crate standing on a board slot (its slot's occupant). A press opens the big-crate
/// pop of `PackageManager`, unless a counting pop is open or a blocking hint runs. Nothing in
/// the game places one yet.
class BigPackage : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> go;  ///< the crate the pop removes
    int index = 0;                          ///< the slot it stands on

    void OnPointerDown(const engine::PointerEvent&) override;
};

}  // namespace bulwark
