#pragma once
#include "engine/core/Component.h"

namespace bulwark {

/// Three canned toasts that scene buttons can bind to. The main scene's singleton.
class Popup : public engine::Behaviour {
public:
    [[nodiscard]] static Popup* Instance();
    void Awake() override;

    /// The boss is not ready yet ("PopUp").
    void BossPopup();
    /// Still cooling down ("WaitCooling").
    void BossCooling();
    /// Not enough materials ("Insufficient").
    void InsufficientMaterial();
};

}  // namespace bulwark
