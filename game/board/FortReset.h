#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace bulwark {

class TankMerge;

/// A press target beside a flat fort that holds the fort; a release on it does nothing.
class FortReset : public engine::Behaviour {
public:
    engine::Handle<TankMerge> tankMerge;

    void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace bulwark
